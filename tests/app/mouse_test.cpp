// The mouse on the main screen of a memory screen, through the main loop:
// clicks on pane rows, double clicks, the wheel, the menu bar and the menu
// items. Pane 1's inner area is rows 2 to 10, pane 2's rows 13 to 23.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.hpp"
#include "filelist/entry_texts.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "support/app_fixture.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

using platform::MouseAction;
using platform::MouseEvent;

constexpr int kPane1Top = 2;
constexpr int kPane2Top = 13;

struct MouseRun : testing::AppRun {
    explicit MouseRun(int entries1 = 20, int entries2 = 20) {
        addArea("UPLOADS", "New uploads");
        addArea("UPLOADS", "New uploads");
        fill(0, entries1);
        fill(1, entries2);
        makeMainScreen(true);
    }

    void fill(int pane, int entries) {
        filelist::FileList& list = app.panes[static_cast<std::size_t>(pane)].list;
        list.areaIndex = pane;
        for (int i = 0; i < entries; ++i) {
            filelist::FileEntry entry;
            entry.name = filelist::fillName("F" + std::to_string(i) + ".ZIP");
            entry.description = "file " + std::to_string(i);
            list.entries.push_back(entry);
        }
    }

    void press(int x, int y, int clicks = 1) {
        screen->pushMouse(MouseEvent{MouseAction::kPress, platform::kLeftButton, x, y, clicks});
        screen->pushMouse(MouseEvent{MouseAction::kRelease, platform::kLeftButton, x, y, 0});
    }
    void wheel(int x, int y, bool down) {
        screen->pushMouse(MouseEvent{down ? MouseAction::kWheelDown : MouseAction::kWheelUp,
                                     platform::kUnknownButton, x, y, 0});
    }
    // Runs the main loop over what was pushed, then Alt-X.
    void run() {
        screen->pushExtended(ui::keys::kAltX);
        runMainLoop(app);
        EXPECT_EQ(screen->keysLeft(), 0u);
    }

    bool pane2Active() { return &app.mainScreen->activeView() == &app.mainScreen->view(1); }
    filelist::FilePane& pane(int number) { return app.panes[static_cast<std::size_t>(number)]; }
};

TEST(Mouse, AClickOnTheThirdRowOfPane2MakesItActiveWithTheCursorThere) {
    MouseRun run;
    run.press(30, kPane2Top + 2);
    run.run();
    EXPECT_TRUE(run.pane2Active());
    EXPECT_EQ(run.pane(1).cursorIndex(), 2);
    EXPECT_EQ(run.pane(0).cursorIndex(), 0);
    EXPECT_NE(run.screen->attrAt(30, kPane2Top + 2), run.screen->attrAt(30, kPane2Top + 1))
        << "the cursor bar stands on the row clicked";
    EXPECT_EQ(run.screen->attrAt(30, kPane2Top + 1), run.screen->attrAt(30, kPane2Top + 3));
}

TEST(Mouse, ClicksBesideTheEntriesOnlyActivateThePane) {
    struct Case {
        const char* what;
        int x, y;
        bool pane2;  // active afterwards
    };
    for (const Case& c : std::vector<Case>{
             {"pane 2's frame", 0, kPane2Top + 4, true},
             {"below pane 2's last entry", 30, kPane2Top + 5, true},
             {"the status field of the menu bar", 50, 0, false},
             {"between the menu bar and pane 1", 79, 1, false},
         }) {
        MouseRun run(20, 4);
        run.pane(0).cursorOffset = 3;
        run.press(c.x, c.y);
        run.run();
        EXPECT_EQ(run.pane2Active(), c.pane2) << c.what;
        EXPECT_EQ(run.pane(0).cursorIndex(), 3) << c.what;
        EXPECT_EQ(run.pane(1).cursorIndex(), 0) << c.what;
    }
}

TEST(Mouse, OtherButtonsDoNothing) {
    MouseRun run;
    run.screen->pushMouse(
        MouseEvent{MouseAction::kPress, platform::kRightButton, 30, kPane2Top + 2, 1});
    run.screen->pushMouse(
        MouseEvent{MouseAction::kPress, platform::kMiddleButton, 30, kPane1Top + 4, 1});
    run.run();
    EXPECT_FALSE(run.pane2Active());
    EXPECT_EQ(run.pane(0).cursorIndex(), 0);
}

TEST(Mouse, TheEntryCutOffAtTheBottomIsScrolledIn) {
    MouseRun run;  // pane 1 shows 9 rows of 20 entries: the ninth is cut off
    run.press(30, kPane1Top + 8);
    run.run();
    EXPECT_EQ(run.pane(0).cursorIndex(), 8);
    EXPECT_EQ(run.pane(0).topIndex, 1) << "scrolled by one entry, as Down does";
}

TEST(Mouse, ADoubleClickMarksTheEntryAsSpaceDoes) {
    MouseRun run;
    run.press(30, kPane2Top + 1);
    run.press(30, kPane2Top + 1, 2);
    run.run();
    EXPECT_TRUE(run.pane2Active());
    EXPECT_EQ(run.pane(1).list.marks, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(run.pane(1).cursorIndex(), 2) << "Space goes on to the next entry";
    EXPECT_EQ(run.screen->charAt(1, kPane2Top + 1), '*');

    MouseRun again;  // a second double click on the marked entry unmarks it
    again.press(30, kPane1Top + 1);
    again.press(30, kPane1Top + 1, 2);
    again.press(30, kPane1Top + 1);
    again.press(30, kPane1Top + 1, 2);
    again.run();
    EXPECT_TRUE(again.pane(0).list.marks.empty());
}

TEST(Mouse, ADoubleClickThatFindsAnotherEntryUnderThePointerOnlyMovesTheCursor) {
    MouseRun run;
    // The first click scrolled the cut-off ninth entry in; the second finds
    // the tenth under the pointer.
    run.press(30, kPane1Top + 8);
    run.press(30, kPane1Top + 8, 2);
    run.run();
    EXPECT_TRUE(run.pane(0).list.marks.empty());
    EXPECT_EQ(run.pane(0).cursorIndex(), 9);
}

TEST(Mouse, TheWheelScrollsThePaneUnderThePointerByEntries) {
    MouseRun run(20, 14);  // pane 2: 11 rows, 14 entries
    run.pane(1).cursorOffset = 4;
    run.wheel(30, kPane2Top + 5, true);
    run.run();
    EXPECT_FALSE(run.pane2Active()) << "the wheel does not change the active pane";
    EXPECT_EQ(run.pane(1).topIndex, 3);
    EXPECT_EQ(run.pane(1).cursorIndex(), 4) << "the cursor stays on its entry";
    EXPECT_EQ(run.screen->rowText(kPane2Top, 1, 6), " F3.ZI");

    MouseRun far(20, 14);
    for (int i = 0; i < 5; ++i) {
        far.wheel(30, kPane2Top + 5, true);
    }
    far.run();
    EXPECT_EQ(far.pane(1).topIndex, 4) << "no further than the end coming into sight";
    EXPECT_EQ(far.pane(1).cursorIndex(), 4) << "the cursor went along, to the first entry shown";

    MouseRun back;
    for (int i = 0; i < 2; ++i) {
        back.wheel(30, kPane1Top + 3, true);
    }
    back.wheel(30, kPane1Top + 3, false);
    back.wheel(30, kPane1Top + 3, false);
    back.run();
    EXPECT_EQ(back.pane(0).topIndex, 0) << "up no further than the first entry";
    EXPECT_EQ(back.pane(0).cursorIndex(), 6)
        << "the cursor kept the nearest entry in sight, the one the view moved it to";
}

TEST(Mouse, AClickOnAMenuTitleOpensItAndAClickOnAnItemChoosesIt) {
    MouseRun run;
    bool fileMenuSeen = false;
    run.screen->onRead([&](const platform::MemoryScreen& s) {
        fileMenuSeen = fileMenuSeen || s.rowText(11, 1, 8) == "marK all";
    });
    run.press(2, 0);   // File
    run.press(4, 11);  // its tenth item: marK all
    run.run();
    EXPECT_TRUE(fileMenuSeen);
    EXPECT_EQ(run.pane(0).list.marks.size(), 20u);
}

TEST(Mouse, ClicksOnTheBarMoveBetweenMenusAndClicksOutsideCloseThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> clicks;
        std::size_t marks;
    };
    for (const Case& c : std::vector<Case>{
             // Sort, then File on the bar, then marK all.
             {"another title", {{13, 0}, {1, 0}, {4, 11}}, 20},
             // The open menu's own title closes it: the next click is on pane 1.
             {"its own title", {{13, 0}, {14, 0}, {4, 11}}, 0},
             // A click beside the box closes the menu and does nothing else.
             {"outside the box", {{2, 0}, {60, 11}, {4, 11}}, 0},
             // The status field of the bar closes it too.
             {"the bar's status field", {{2, 0}, {60, 0}, {4, 11}}, 0},
             // A click on the box's frame does nothing.
             {"the box's frame", {{2, 0}, {0, 11}, {4, 11}}, 20},
         }) {
        MouseRun run;
        for (const auto& [x, y] : c.clicks) {
            run.press(x, y);
        }
        run.run();
        EXPECT_EQ(run.pane(0).list.marks.size(), c.marks) << c.what;
    }
}

}  // namespace
}  // namespace quorbel
