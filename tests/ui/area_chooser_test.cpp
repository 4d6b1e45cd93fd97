// The area selection dialog and its number entry on a memory screen.
#include "ui/dialogs/area_chooser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/memory_screen.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ui {
namespace {

// Area i is named AREAi with title "Title i", so a row's text shows its index: index 91 shows as "
// (091) AREA91".
AreaTable areasOf(int count) {
    AreaTable areas(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        areas[static_cast<std::size_t>(i)].areaName = "AREA" + std::to_string(i);
        areas[static_cast<std::size_t>(i)].areaTitle = "Title " + std::to_string(i);
    }
    return areas;
}

class AreaChooserTest : public ::testing::Test {
  protected:
    AreaChooserTest() : screen(80, 25), layer(screen) { layer.initWindows(10); }

    // The list's first row is screen row 8; the area on the highlighted
    // row and that row, as the screen showed them at the first key read.
    void watchFirstPage() {
        // The callback runs at each key read, but the empty-vector guard keeps only the first
        // page. It copies nine list rows from screen row 8, columns 13 to 68, and takes as the bar
        // the row whose cell at column 13 has the highlight attribute checked here.
        screen.onRead([this](const platform::MemoryScreen& s) {
            if (!firstPage.empty()) {
                return;
            }
            for (int row = 0; row < 9; ++row) {
                firstPage.push_back(s.rowText(8 + row, 13, 56));
                if (s.attrAt(13, 8 + row) == 0x70) {
                    barRow = row;
                }
            }
        });
    }

    platform::MemoryScreen screen;
    WindowLayer layer;
    std::vector<std::string> firstPage;
    int barRow = -1;
};

TEST(AreaLine, NumbersHaveThreeDigits) {
    AreaRecord files;
    files.areaName = "FILES";
    files.areaTitle = "All files";
    EXPECT_EQ(formatAreaLine(files, 7, false), " (007) FILES:All files");
    EXPECT_EQ(formatAreaLine(files, 42, true), "*(042) FILES:All files");
    EXPECT_EQ(formatAreaLine(files, 123, false), " (123) FILES:All files");
}

// With 100 areas the last nine are 91 to 99. Start 95 lies among them, so the page opens at 91
// with the bar 95 - 91 = 4 rows down. Start 90 is not among them, so it opens on the top row, and
// so does 5.
TEST_F(AreaChooserTest, TheStartAreaIsOnTheTopRowUnlessAmongTheLastNine) {
    struct Case {
        int start;
        std::string firstLine;
        int barRow;
    };
    const AreaTable areas = areasOf(100);
    for (const Case& c : std::vector<Case>{
             {95, " (091) AREA91", 4}, {90, " (090) AREA90", 0}, {5, " (005) AREA5", 0}}) {
        // Both are reset so the first-page guard records this case's first read and not the
        // previous case's.
        firstPage.clear();
        barRow = -1;
        watchFirstPage();
        screen.pushKeys({keys::kEnter});
        EXPECT_EQ(selectArea(layer, areas, c.start), c.start);
        ASSERT_FALSE(firstPage.empty());
        EXPECT_EQ(firstPage[0].substr(0, c.firstLine.size()), c.firstLine) << c.start;
        EXPECT_EQ(barRow, c.barRow) << c.start;
    }
}

TEST_F(AreaChooserTest, KeysMoveThroughTheList) {
    const AreaTable twenty = areasOf(20);
    struct Case {
        std::vector<int> keys;  // PC form: 0 before a scan code
        int chosen;
    };
    const std::vector<Case> cases = {
        {{0, keys::kPgDn, keys::kEnter}, 9},
        {{0, keys::kPgDn, 0, keys::kPgDn, keys::kEnter}, 19},
        {{0, keys::kEnd, 0, keys::kUp, keys::kEnter}, 18},
        {{0, keys::kEnd, 0, keys::kHome, keys::kEnter}, 0},
        {{0, keys::kUp, keys::kEnter}, 0},
        {{0, keys::kDown, 0, keys::kDown, keys::kEnter}, 2},
        {{'1', '5', keys::kEnter, keys::kEnter}, 15},
        {{'1', '5', keys::kEsc, keys::kEnter}, 0},
        {{keys::kEsc}, -1},
    };
    // Traced cases: End then Up gives 18, one before the last of 20; Up on area 0 stays at 0.
    // Digits open the number entry, and after 15 the first Enter takes the number and the second
    // chooses area 15. Esc in the entry drops the digits and leaves the bar on 0. Esc in the list
    // gives -1.
    for (const Case& c : cases) {
        for (int code : c.keys) {
            screen.pushKeys({code});
        }
        EXPECT_EQ(selectArea(layer, twenty, 0), c.chosen) << "case ending in " << c.chosen;
        // Each queued key must be used by the call it was queued for, or it would leak into the
        // next case.
        EXPECT_EQ(screen.keysLeft(), 0u);
    }
    // No read went past the queued keys, so no case ran out of input.
    EXPECT_EQ(screen.overReads(), 0);
}

// Start 50 is not among the last nine, so it is the top row, and each Up scrolls the page. The
// count at each of the three reads proves the old highlight is repainted away as it scrolls.
TEST_F(AreaChooserTest, ScrollingUpLeavesTheBarOnOneRowOnly) {
    const AreaTable areas = areasOf(100);
    std::vector<int> bars;  // rows showing the bar at each key read
    screen.onRead([&](const platform::MemoryScreen& s) {
        int count = 0;
        for (int row = 0; row < 9; ++row) {
            count += s.attrAt(13, 8 + row) == 0x70 ? 1 : 0;
        }
        bars.push_back(count);
    });
    screen.pushKeys({0, keys::kUp, 0, keys::kUp, keys::kEnter});
    EXPECT_EQ(selectArea(layer, areas, 50), 48);
    EXPECT_EQ(bars, (std::vector<int>{1, 1, 1}));
}

TEST_F(AreaChooserTest, WithFourAreasThePageHasFourRows) {
    const AreaTable four = areasOf(4);
    // The fourth Down from area 3 does nothing, so the bar stops at the last of the four rows.
    screen.pushKeys({0, keys::kDown, 0, keys::kDown, 0, keys::kDown, 0, keys::kDown, keys::kEnter});
    EXPECT_EQ(selectArea(layer, four, 0), 3);
    screen.pushKeys({0, keys::kEnd, keys::kEnter});
    EXPECT_EQ(selectArea(layer, four, 0), 3);
}

TEST_F(AreaChooserTest, TheNumberEntryRefusesNumbersPastTheLastArea) {
    std::string title;
    // Each read copies seven cells of screen row 11 from column 37, where the range appears in the
    // entry's title.
    screen.onRead([&](const platform::MemoryScreen& s) { title = s.rowText(11, 37, 7); });
    // 1, 12, then 5 refused (125 is not below 120).
    screen.pushKeys({'2', '5', keys::kEnter});
    EXPECT_EQ(enterAreaNumber(layer, 1, 120), 12);
    EXPECT_NE(title.find("0-119"), std::string::npos) << title;
    // Every digit taken back: area 0.
    screen.pushKeys({keys::kBackspace, keys::kBackspace, keys::kEnter});
    // The second Backspace finds no digit left and does nothing.
    EXPECT_EQ(enterAreaNumber(layer, 7, 120), 0);
    // With no keys queued, the starting digit 7 already passes the five areas, and the call
    // returns -1.
    EXPECT_EQ(enterAreaNumber(layer, 7, 5), -1) << "a first digit past the last area";
}

TEST_F(AreaChooserTest, MultiModeSelectsWithSpaceAndF10) {
    const AreaTable five = areasOf(5);
    // Space marks the highlighted area and moves down, so two Spaces mark areas 0 and 1.
    screen.pushKeys({' ', ' ', keys::kEnter});
    EXPECT_EQ(selectAreas(layer, five, 0), (std::vector<bool>{true, true, false, false, false}));
    screen.pushKeys({' ', 0, keys::kF10, keys::kEnter});
    EXPECT_EQ(selectAreas(layer, five, 0), std::vector<bool>(5, true)) << "some set: all set";
    // From none set, the first F10 sets all and the second clears all.
    screen.pushKeys({0, keys::kF10, 0, keys::kF10, keys::kEnter});
    EXPECT_EQ(selectAreas(layer, five, 0), std::vector<bool>(5, false)) << "all set: all clear";
    screen.pushKeys({0, keys::kEnd, ' ', keys::kEnter});
    EXPECT_EQ(selectAreas(layer, five, 0), (std::vector<bool>{false, false, false, false, true}))
        << "Space on the last area stays there";
    screen.pushKeys({' ', keys::kEsc});
    // Esc drops the marks made before it and returns an empty vector, not five falses.
    EXPECT_TRUE(selectAreas(layer, five, 0).empty()) << "Esc";
}

}  // namespace
}  // namespace quorbel::ui
