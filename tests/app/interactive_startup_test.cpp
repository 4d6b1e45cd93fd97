// The interactive start on a memory screen: the size check, the banner while
// the areas load, the count of loaded areas, and area-file errors in a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/startup.hpp"
#include "support/app_fixture.hpp"

namespace quorbel {
namespace {

// The screen alone: the start sets up its windows on it.
struct StartRun : testing::AppRun {
    // The screen alone, 80 columns by the given rows: the start builds its own windows on it, so a
    // test can see whether any were made.
    explicit StartRun(int rows) : AppRun(testing::kScreenAlone, {80, rows}) {}
};

TEST(InteractiveStartup, ShowsBothPanesUntilAltXAndClearsTheScreen) {
    StartRun run(25);
    // Window2area 1 puts the second area listed, TWO, in pane 2, as the checks on row 12 and row
    // 13 show.
    run.tree.write("quorbel.cfg", "BBS_TYPE GENERIC\r\nsysinfo areas.txt\r\nWindow2area 1\r\n");
    run.tree.makeDirectory("one");
    run.tree.makeDirectory("two");
    run.tree.write("one/files.bbs", "A.ZIP first file\r\n");
    run.tree.write("two/files.bbs", "B.ZIP second file\r\n");
    // Each area line gives a name, its directory, its list's path and a title, after the AREACOUNT
    // line.
    run.tree.write("areas.txt", "AREACOUNT 2\r\nONE " + run.tree.path("one") + " " +
                                    run.tree.path("one/files.bbs") + " First\r\nTWO " +
                                    run.tree.path("two") + " " + run.tree.path("two/files.bbs") +
                                    " Second\r\n");
    testing::CurrentDirectory here(run.tree.root());
    std::vector<std::string> shown;
    // Alt-X is the only key, so the 25 rows recorded are the main screen as it stood at that
    // single read.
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
    // After the run has ended every row is blank again.
    for (int y = 0; y < 25; ++y) {
        EXPECT_EQ(run.screen->rowText(y), std::string(80, ' ')) << y;
    }
    EXPECT_EQ(run.out.str(), "");
    EXPECT_EQ(run.err.str(), "") << "nothing printed beside the screen";
}

TEST(InteractiveStartup, AnUnreadableAreaFileIsShownInABoxAndEndsTheRun) {
    StartRun run(25);
    run.tree.write("quorbel.cfg", "BBS_TYPE GENERIC\nsysinfo missing.txt\n");
    testing::CurrentDirectory here(run.tree.root());
    std::string boxRow;
    std::string bannerRow;
    int nameAttr = 0;
    // The error box is on screen only during its pause, so the sleeper's callback captures it
    // then; the single wait of 2000 is that pause.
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
    // At 19 rows the start is refused before any window exists: the refusal goes to standard
    // output, nothing is shown and app.windows stays null.
    StartRun run(19);
    run.tree.write("quorbel.cfg", "TempDir /tmp\n");
    testing::CurrentDirectory here(run.tree.root());
    EXPECT_EQ(runQuorbel(run.app, {}), kFatalExitStatus);
    EXPECT_EQ(run.out.str(), "Sorry, you must run in a screen with at least 20 rows\n");
    EXPECT_EQ(run.screen->showCount(), 0);
    EXPECT_EQ(run.app.windows, nullptr);
}

TEST(InteractiveStartup, ABatchRunNeverTouchesTheScreen) {
    StartRun run(25);
    run.tree.write("quorbel.cfg", "TempDir /tmp\n");
    testing::CurrentDirectory here(run.tree.root());
    // An argument sends the run down the batch path; with no areas it fails with the batch status,
    // still without drawing or making windows.
    EXPECT_EQ(runQuorbel(run.app, {"-nonsense"}), kBatchFailureStatus) << "no areas";
    EXPECT_EQ(run.screen->showCount(), 0);
    EXPECT_EQ(run.app.windows, nullptr);
}

}  // namespace
}  // namespace quorbel
