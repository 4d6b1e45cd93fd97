// The selected-files dialog on a memory screen: accepting, dropping lines
// with Space until none is left, Esc, and paging through twelve lines.
#include "ui/dialogs/selected_files_dialog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/memory_screen.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ui {
namespace {

// Line i reads LINEi, so a name on screen gives its index, which is what the kept list holds.
std::vector<std::string> linesOf(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("LINE" + std::to_string(i));
    }
    return lines;
}

// On an 80 by 25 screen the box's first row is screen row 8 and its lines
// begin at screen column 17.
class SelectionDialogTest : public ::testing::Test {
  protected:
    // Each time the dialog reads a key, onRead records a Page of what the box showed, so pages[k]
    // is the picture after k keys; the tests show that a 0-prefixed extended key counts as one
    // read.
    SelectionDialogTest() : screen(80, 25), layer(screen) {
        layer.initWindows(10);
        screen.onRead([this](const platform::MemoryScreen& s) {
            Page page;
            // The nine list rows are screen rows 8 to 16, each read eight cells wide from column
            // 17.
            for (int row = 0; row < 9; ++row) {
                std::string text = s.rowText(8 + row, 17, 8);
                // An all-blank row gives npos, and npos + 1 wraps to 0, so the whole row is erased
                // to the empty string that the tests compare with.
                text.erase(text.find_last_not_of(' ') + 1);
                page.rows.push_back(text);
                // attrAt takes the column first; a row counts as highlighted when its first cell
                // has attribute 0x70, and bars lets a test catch a stale bar left behind after
                // scrolling.
                if (s.attrAt(17, 8 + row) == 0x70) {
                    page.barRow = row;
                    ++page.bars;
                }
            }
            page.title = s.rowText(7);
            pages.push_back(page);
        });
    }

    struct Page {
        std::vector<std::string> rows;
        std::string title;
        // -1 means no row showed the bar; highlighted() then returns an empty string instead of
        // indexing rows.
        int barRow = -1;
        int bars = 0;  // rows showing the bar
        std::string highlighted() const {
            return barRow < 0 ? std::string() : rows[static_cast<std::size_t>(barRow)];
        }
    };

    platform::MemoryScreen screen;
    WindowLayer layer;
    std::vector<Page> pages;
};

TEST_F(SelectionDialogTest, EnterKeepsEveryLineAndTheBoxShowsItsTitle) {
    screen.pushKeys({keys::kEnter});
    const SelectionAnswer answer = confirmLines(layer, linesOf(3));
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.kept, (std::vector<int>{0, 1, 2}));
    // The only page is the one read before Enter: three lines fill rows 0 to 2, row 3 is blank,
    // and the bar starts on the first line.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rows[0], "LINE0");
    EXPECT_EQ(pages[0].rows[2], "LINE2");
    EXPECT_EQ(pages[0].rows[3], "");
    EXPECT_EQ(pages[0].barRow, 0);
    EXPECT_NE(pages[0].title.find("These files?  <F1> = Help"), std::string::npos);
}

TEST_F(SelectionDialogTest, ThreeSpacesDropEveryLineAndCloseTheBox) {
    screen.pushKeys({' ', ' ', ' '});
    const SelectionAnswer answer = confirmLines(layer, linesOf(3));
    EXPECT_TRUE(answer.accepted);
    EXPECT_TRUE(answer.kept.empty());
    // Dropping the last line ends the dialog as accepted; keysLeft of 0 shows that no key was read
    // after the third Space.
    EXPECT_EQ(screen.keysLeft(), 0u);
}

TEST_F(SelectionDialogTest, EscAfterDroppingAborts) {
    screen.pushKeys({' ', keys::kEsc});
    const SelectionAnswer answer = confirmLines(layer, linesOf(3));
    EXPECT_FALSE(answer.accepted);
}

TEST_F(SelectionDialogTest, SpaceDropsTheHighlightedLine) {
    // Down to LINE1 and drop it: LINE2 takes its row. Down to the last
    // line (LINE3) and drop it: the highlight moves up to LINE2.
    screen.pushKeys({0, keys::kDown, ' ', 0, keys::kDown, ' ', keys::kEnter});
    // pages[2] follows the first Down and Space, and pages[4] the second pair; with LINE1 and
    // LINE3 gone only two rows hold lines, so row 2 is blank.
    const SelectionAnswer answer = confirmLines(layer, linesOf(4));
    EXPECT_EQ(answer.kept, (std::vector<int>{0, 2}));
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[2].rows[1], "LINE2");
    EXPECT_EQ(pages[2].barRow, 1);
    EXPECT_EQ(pages[4].rows[2], "");
    EXPECT_EQ(pages[4].highlighted(), "LINE2");
}

TEST_F(SelectionDialogTest, TwelveLinesEndAndPageDownWaitOnTheLastRow) {
    for (int i = 0; i < 8; ++i) {
        screen.pushExtended(keys::kDown);
    }
    screen.pushExtended(keys::kEnd);
    screen.pushExtended(keys::kPgDn);
    screen.pushExtended(keys::kUp);
    screen.pushExtended(keys::kEnd);
    screen.pushKeys({keys::kEsc});
    confirmLines(layer, linesOf(12));
    // Thirteen keys give thirteen pages: pages[8] after eight Downs, pages[9] and [10] after End
    // and PgDn, and pages[12] after Up then End, which shows LINE3 to LINE11.
    ASSERT_EQ(pages.size(), 13u);
    EXPECT_EQ(pages[8].barRow, 8);
    EXPECT_EQ(pages[8].rows[0], "LINE0");
    for (const std::size_t after : {9u, 10u}) {
        EXPECT_EQ(pages[after].rows[0], "LINE0") << "End and PgDn do nothing on row 8";
        EXPECT_EQ(pages[after].highlighted(), "LINE8");
    }
    EXPECT_EQ(pages[12].rows[0], "LINE3") << "the last page";
    EXPECT_EQ(pages[12].barRow, 8);
    EXPECT_EQ(pages[12].highlighted(), "LINE11");
}

TEST_F(SelectionDialogTest, SpaceOnTheLastOfTwelveShowsTheListFromItsStart) {
    screen.pushExtended(keys::kEnd);
    screen.pushKeys({' ', keys::kEnter});
    // End puts LINE11 on the bottom row; dropping it redraws the list from LINE0 with the bar on
    // row 7, and eleven indices stay kept.
    const SelectionAnswer answer = confirmLines(layer, linesOf(12));
    EXPECT_EQ(answer.kept.size(), 11u);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].rows[0], "LINE0");
    EXPECT_EQ(pages[2].barRow, 7);
    EXPECT_EQ(pages[2].highlighted(), "LINE7");
}

TEST_F(SelectionDialogTest, PagingMovesByNineAndHomeGoesBack) {
    screen.pushExtended(keys::kPgDn);  // first page: current 0 -> the end
    screen.pushExtended(keys::kHome);
    screen.pushKeys({keys::kEsc});
    // With 30 lines, PgDn from LINE0 puts LINE9 at the top with the bar on it; Home returns both
    // the top and the bar to LINE0.
    confirmLines(layer, linesOf(30));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].rows[0], "LINE9");
    EXPECT_EQ(pages[1].highlighted(), "LINE9");
    EXPECT_EQ(pages[2].rows[0], "LINE0");
    EXPECT_EQ(pages[2].highlighted(), "LINE0");
}

TEST_F(SelectionDialogTest, ScrollingUpLeavesTheBarOnOneRowOnly) {
    screen.pushExtended(keys::kEnd);
    for (int i = 0; i < 10; ++i) {
        screen.pushExtended(keys::kUp);
    }
    screen.pushKeys({keys::kEsc});
    // End shows LINE21 to LINE29; eight Ups bring the bar to row 0 (pages[9]), and Ups nine and
    // ten scroll the list down one line each while the bar stays on row 0.
    confirmLines(layer, linesOf(30));
    ASSERT_EQ(pages.size(), 12u);
    EXPECT_EQ(pages[9].rows[0], "LINE21");
    EXPECT_EQ(pages[9].highlighted(), "LINE21");
    for (const std::size_t after : {10u, 11u}) {
        EXPECT_EQ(pages[after].barRow, 0);
        EXPECT_EQ(pages[after].bars, 1) << "after scroll " << after - 9;
    }
    EXPECT_EQ(pages[11].highlighted(), "LINE19");
    EXPECT_EQ(pages[11].rows[1], "LINE20");
}

}  // namespace
}  // namespace quorbel::ui
