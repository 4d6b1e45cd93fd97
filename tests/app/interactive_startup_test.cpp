// The interactive start on a memory screen: the size check, the banner while
// the areas load, the count of loaded areas, and area-file errors in a box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/startup.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/recording_sleeper.hpp"
#include "support/temp_tree.hpp"

namespace quorbel {
namespace {

using testing::RecordingSleeper;

struct StartRun {
    std::ostringstream out;
    std::ostringstream err;
    RecordingSleeper sleeper;
    App app{AppStreams{out, err, sleeper}};
    platform::MemoryScreen* screen = nullptr;

    explicit StartRun(int rows) {
        auto memory = std::make_unique<platform::MemoryScreen>(80, rows);
        screen = memory.get();
        app.screen = std::move(memory);
    }
};

TEST(InteractiveStartup, ShowsTheAreaCountUntilAKeyAndClearsTheScreen) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE GENERIC\r\nsysinfo areas.txt\r\n");
    tree.write("areas.txt",
               "AREACOUNT 2\r\nONE /srv/one /srv/one/files.bbs First\r\n"
               "TWO /srv/two /srv/two/files.bbs Second\r\n");
    testing::CurrentDirectory here(tree.root());
    StartRun run(25);
    std::vector<std::string> shown;
    run.screen->onRead([&](const platform::MemoryScreen& s) {
        for (int y = 11; y <= 14; ++y) {
            shown.push_back(s.rowText(y));
        }
    });
    run.screen->pushKeys({0, 0x48});
    EXPECT_EQ(runQuorbel(run.app, {}), 0);
    ASSERT_EQ(shown.size(), 8u) << "one whole key was read";
    EXPECT_NE(shown[1].find("QUORBEL/2 v1.21: 2 areas loaded."), std::string::npos) << shown[1];
    EXPECT_EQ(run.app.areas.size(), 2u);
    for (int y = 0; y < 25; ++y) {
        EXPECT_EQ(run.screen->rowText(y), std::string(80, ' ')) << y;
    }
    EXPECT_EQ(run.out.str(), "");
    EXPECT_EQ(run.err.str(), "") << "nothing printed beside the screen";
}

TEST(InteractiveStartup, AnUnreadableAreaFileIsShownInABoxAndEndsTheRun) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE GENERIC\nsysinfo missing.txt\n");
    testing::CurrentDirectory here(tree.root());
    StartRun run(25);
    std::string boxRow;
    std::string bannerRow;
    int nameAttr = 0;
    run.sleeper.whileAsleep = [&] {
        boxRow = run.screen->rowText(12);
        bannerRow = run.screen->rowText(0);
        nameAttr = run.screen->attrAt(30, 0);
    };
    EXPECT_EQ(runQuorbel(run.app, {}), kFatalExitStatus);
    EXPECT_EQ(run.sleeper.waits, std::vector<int>{2000});
    EXPECT_NE(boxRow.find("Was not able to open"), std::string::npos) << boxRow;
    EXPECT_EQ(bannerRow.substr(30, 15), "QUORBEL/2 v1.21") << "shown over the banner";
    EXPECT_EQ(nameAttr, 10) << "bright green";
    EXPECT_EQ(run.err.str(), "");
}

TEST(InteractiveStartup, FewerThanTwentyRowsIsRefusedBeforeAnyWindow) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "TempDir /tmp\n");
    testing::CurrentDirectory here(tree.root());
    StartRun run(19);
    EXPECT_EQ(runQuorbel(run.app, {}), kFatalExitStatus);
    EXPECT_EQ(run.out.str(), "Sorry, you must run in a screen with at least 20 rows\n");
    EXPECT_EQ(run.screen->showCount(), 0);
    EXPECT_EQ(run.app.windows, nullptr);
}

TEST(InteractiveStartup, ABatchRunNeverTouchesTheScreen) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "TempDir /tmp\n");
    testing::CurrentDirectory here(tree.root());
    StartRun run(25);
    EXPECT_EQ(runQuorbel(run.app, {"-nonsense"}), kBatchFailureStatus) << "no areas";
    EXPECT_EQ(run.screen->showCount(), 0);
    EXPECT_EQ(run.app.windows, nullptr);
}

}  // namespace
}  // namespace quorbel
