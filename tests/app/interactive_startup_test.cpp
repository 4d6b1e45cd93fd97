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

TEST(InteractiveStartup, ShowsBothPanesUntilAltXAndClearsTheScreen) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE GENERIC\r\nsysinfo areas.txt\r\nWindow2area 1\r\n");
    tree.makeDirectory("one");
    tree.makeDirectory("two");
    tree.write("one/files.bbs", "A.ZIP first file\r\n");
    tree.write("two/files.bbs", "B.ZIP second file\r\n");
    tree.write("areas.txt", "AREACOUNT 2\r\nONE " + tree.path("one") + " " +
                                tree.path("one/files.bbs") + " First\r\nTWO " + tree.path("two") +
                                " " + tree.path("two/files.bbs") + " Second\r\n");
    testing::CurrentDirectory here(tree.root());
    StartRun run(25);
    std::vector<std::string> shown;
    run.screen->onRead([&](const platform::MemoryScreen& s) {
        for (int y = 0; y < 25; ++y) {
            shown.push_back(s.rowText(y));
        }
    });
    run.screen->pushExtended(0x2D);  // Alt-X
    EXPECT_EQ(runQuorbel(run.app, {}), 0);
    ASSERT_EQ(shown.size(), 25u) << "one read, of one whole key";
    EXPECT_EQ(run.screen->keysLeft(), 0u);
    EXPECT_EQ(shown[0].substr(0, 30), " File       Sort  Description ");
    EXPECT_NE(shown[1].find("ONE: First"), std::string::npos) << shown[1];
    EXPECT_EQ(shown[2].substr(1, 22), " A.ZIP        first fi") << "pane 1 shows area ONE";
    EXPECT_NE(shown[12].find("TWO: Second"), std::string::npos) << shown[12];
    EXPECT_EQ(shown[13].substr(1, 22), " B.ZIP        second f") << "pane 2 shows area TWO";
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
