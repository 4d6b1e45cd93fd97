/*
 * Checks that showHelp draws each of the nine numbered help screens as a framed box, with its
 * title in braces on the top border and its lines at fixed places inside, waits for one whole key,
 * and then takes the box away. kCases gives each screen's interior rectangle on 80 x 25 and a few
 * sample lines, with rows and columns counted from the interior's top-left cell. The screen is
 * inspected from MemoryScreen's onRead hook, which fires while showHelp is blocked reading a key,
 * so the box is still drawn at that moment. Later tests work out the box from helpScreen's reach
 * values on several terminal sizes, and check clipping on a 20-row screen.
 */
#include "ui/dialogs/help_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/memory_screen.hpp"
#include "ui/key_names.hpp"
#include "ui/screen_text.hpp"

namespace quorbel::ui {
namespace {

using testing::screenRow;

// One expected line: row and column are offsets from the interior's top-left cell, so screen row =
// top + row and screen column = left + column.
struct ShownLine {
    int row;
    int column;  // in the box
    std::string text;
};

// The interior rectangle is inclusive, and the frame sits one cell outside it on every side. The
// title is looked for on row top - 1, wrapped in braces.
struct HelpCase {
    int number;
    std::string title;
    int left;  // interior, on 80 x 25
    int top;
    int right;
    int bottom;
    std::vector<ShownLine> lines;
};

// Trace for case 1: the interior spans columns 10 to 70 and rows 1 to 23, so "X: Exit..." at row
// 21 is read from screen row 22, column 10. Its row 3 expects 61 blanks, which is 70 - 10 + 1, the
// whole interior width.
const std::vector<HelpCase> kCases = {
    {1,
     "File Menu Help.  Press any key to continue",
     10,
     1,
     70,
     23,
     {{1, 0, "The options C, V, R, D, P, T, N, will affect all marked"},
      {3, 0, std::string(61, ' ')},
      {21, 0, "X:     Exit Quorbel/2"}}},
    {2,
     "Description Menu Help.  Press any key to continue",
     4,
     8,
     76,
     16,
     {{7, 0, "U:     Extract File_id.diz/DESC.SDI and use as file description"}}},
    {3,
     "Sort Menu Help.  Press any key to continue",
     15,
     9,
     65,
     16,
     {{6, 0, "s:     Sort files by Size (decreasing)"}}},
    {4,
     "Main Help.  Press any key to continue",
     1,
     2,
     78,
     22,
     {{5, 0, "W, Z, D:     toggle Wrap, siZe and Date|"},
      {16, 40, "<ctrl-PgDn>: Size window to 1/2 screen"},
      {17, 0, "space:       select/deselect a file    |<F2>-<F9>:   Execute macro 2 through 9"}}},
    {5,
     "Editor Help.  Press any key to continue",
     15,
     10,
     65,
     14,
     {{3, 0, "Press Home/End to move to begining/end of desc"}}},
    {6,
     "Area Selection Help.  Press any key to continue",
     15,
     8,
     65,
     16,
     {{5, 0, "If you are searching for duplicates, pressing"}}},
    {7,
     "Duplicate Search Help.  Press any key to continue",
     12,
     5,
     68,
     19,
     {{8, 0, "e:         Edit the highlighteded description"}}},
    {8,
     "Locate Help.  Press any key to continue",
     12,
     8,
     68,
     16,
     {{2, 0, "<esc>      Ignores present file and continues"}}},
    {9,
     "File Operation Help.  Press any key to continue",
     9,
     8,
     71,
     16,
     {{2, 0, "This window gives you the oportunity to modify the"}}},
};

// Each case gets a fresh 80 x 25 screen and layer, so no box or key is left over from the previous
// screen.
TEST(HelpScreens, EachScreenShowsItsBoxTitleAndLinesUntilAKey) {
    for (const HelpCase& c : kCases) {
        platform::MemoryScreen screen(80, 25);
        WindowLayer layer(screen);
        layer.initWindows(10);
        bool seen = false;
        // The hook fires on every key read, and the extended Down alone means two reads. The seen
        // flag limits the checks to the first read, taken before any key has been consumed.
        screen.onRead([&](const platform::MemoryScreen& s) {
            if (seen) {
                return;
            }
            seen = true;
            // The top border row lies one row above the interior.
            const std::string top = screenRow(s, c.top - 1);
            EXPECT_NE(top.find("{" + c.title + "}"), std::string::npos) << c.number << ": " << top;
            const std::size_t titleAt = top.find(c.title);
            // Compares the attribute of the title's first character on the border row, which is
            // found by searching the row for the bare title.
            EXPECT_EQ(s.attrAt(static_cast<int>(titleAt), c.top - 1), 0x7C);
            // Column left - 1 on the border row is the frame's top-left cell. Its attribute is
            // expected to differ from the title's.
            EXPECT_EQ(s.attrAt(c.left - 1, c.top - 1), 0x0E);
            // The bottom border row is bottom + 1. Its leftmost frame cell is checked by character
            // code.
            EXPECT_EQ(s.charAt(c.left - 1, c.bottom + 1), 200) << c.number;
            // Skipped for the main help, whose right border lies on column 79: there, right + 2
            // would fall off the 80-column screen.
            if (c.right + 1 < 80) {
                EXPECT_EQ(s.charAt(c.right + 1, c.bottom + 1), 188) << c.number;
                // The cell just past the bottom-right frame cell must stay blank, so nothing is
                // drawn beyond the frame there.
                EXPECT_EQ(s.charAt(c.right + 2, c.bottom + 1), ' ') << c.number;
            }
            for (const ShownLine& line : c.lines) {
                // screenRow(s, y, x, n) returns n characters of row y starting at column x. Each
                // expected line must match exactly, and its first cell must carry the line
                // attribute.
                EXPECT_EQ(screenRow(s, c.top + line.row, c.left + line.column,
                                    static_cast<int>(line.text.size())),
                          line.text)
                    << c.number << " row " << line.row;
                EXPECT_EQ(s.attrAt(c.left + line.column, c.top + line.row), 0x0F);
            }
        });
        // Queues an extended Down (a 0 followed by its scan code) and then 'x'. showHelp must take
        // both codes of the arrow as one key and stop, leaving only 'x'.
        screen.pushExtended(keys::kDown);
        screen.pushKeys({'x'});
        showHelp(layer, c.number);
        EXPECT_TRUE(seen);
        EXPECT_EQ(screen.keysLeft(), 1u) << "the arrow was consumed whole, nothing more";
        // After return, the first interior row is all blanks again: closing the box restored the
        // empty screen beneath it.
        EXPECT_EQ(screenRow(screen, c.top), std::string(80, ' ')) << "the box is gone";
    }
}

// The main help's interior spans columns 1 to 78, so its frame touches both edges of an 80-column
// screen.
TEST(HelpScreens, MainHelpIsWholeOnEightyColumns) {
    platform::MemoryScreen screen(80, 25);
    WindowLayer layer(screen);
    layer.initWindows(10);
    screen.onRead([&](const platform::MemoryScreen& s) {
        // Interior columns 1 to 78; the right border on column 79.
        EXPECT_EQ(screenRow(s, 2 + 16, 41), "<ctrl-PgDn>: Size window to 1/2 screen|");
        // Row 17 is interior row 15. Column 0 holds the left border.
        EXPECT_EQ(screenRow(s, 2 + 15, 0, 1), "|");
        // Interior row 1 reads: border on column 0, the left-hand text from column 1, a '|' at box
        // column 39 (screen column 40), and the right-hand text from box column 40. The same
        // separator ends case 4's "W, Z, D" line at its 40th character.
        EXPECT_EQ(screenRow(s, 2 + 1, 0, 42), "|R:           read files.bbs from disk  |<");
        // Rows 1 and 23 are the border rows just above and below interior rows 2 to 22, so these
        // are the right-hand frame cells on column 79.
        EXPECT_EQ(s.charAt(79, 1), 187);
        EXPECT_EQ(s.charAt(79, 23), 188);
    });
    // A single space key is enough to close the box.
    screen.pushKeys({keys::kSpace});
    showHelp(layer, kMainHelp);
}

// Every screen on wider and taller terminals: the box stays centred and
// whole, each line stands at its place in the box (the main screen's right
// column at box column 40, as on 80 columns), and nothing wraps or spills
// outside the box.
TEST(HelpScreens, EveryScreenKeepsItsShapeOnLargerTerminals) {
    // The 81-column size checks that an odd width still centres the box the same way, because
    // width / 2 rounds down to 40.
    struct Size {
        int width;
        int height;
    };
    // The 80 x 25 size repeats the first test's geometry through helpScreen's reaches. The larger
    // sizes show that the box keeps its size and only moves.
    for (const Size size : {Size{80, 25}, Size{81, 25}, Size{132, 43}, Size{200, 60}}) {
        for (int number = 1; number <= 9; ++number) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                         " screen " + std::to_string(number));
            const HelpScreen& help = *helpScreen(number);
            // The box is placed around the screen's centre. For example, a leftReach of 39 on 80
            // or 81 columns gives left 1 (40 - 39), as in the main help case. On 132 columns it
            // gives 66 - 39 = 27.
            const int left = size.width / 2 - help.leftReach;
            const int right = size.width / 2 + help.rightReach;
            // On 25 rows the centre is row 12. An upReach of 11 gives top 1, as in the file menu
            // help case.
            const int top = size.height / 2 - help.upReach;
            const int bottom = size.height / 2 + help.downReach;
            const int width = right - left + 1;
            ASSERT_GE(left - 1, 0) << "the left border is on the screen";
            ASSERT_LE(right + 1, size.width - 1) << "the right border is on the screen";
            // Builds the expected interior: all blanks, with each HelpLine written at box column 0
            // or, for the right-hand column, at box column 40.
            std::vector<std::string> interior(static_cast<std::size_t>(bottom - top + 1),
                                              std::string(static_cast<std::size_t>(width), ' '));
            for (const HelpLine& line : help.lines) {
                const int column = line.rightColumn ? 40 : 0;
                // Stops the case if a line would reach past the interior, because that line would
                // then have to wrap or spill onto the frame.
                ASSERT_LE(column + static_cast<int>(line.text.size()), width) << line.text;
                interior[static_cast<std::size_t>(line.row)].replace(
                    static_cast<std::size_t>(column), line.text.size(), line.text);
            }

            platform::MemoryScreen screen(size.width, size.height);
            WindowLayer layer(screen);
            layer.initWindows(10);
            bool seen = false;
            screen.onRead([&](const platform::MemoryScreen& s) {
                seen = true;
                for (int y = 0; y < size.height; ++y) {
                    const std::string row = screenRow(s, y);
                    // Rows above the top frame row and below the bottom frame row must be entirely
                    // blank.
                    if (y < top - 1 || y > bottom + 1) {
                        EXPECT_EQ(row, std::string(static_cast<std::size_t>(size.width), ' '))
                            << "row " << y;
                        continue;
                    }
                    // Everything left of the left border must be blank.
                    EXPECT_EQ(row.substr(0, static_cast<std::size_t>(left - 1)),
                              std::string(static_cast<std::size_t>(left - 1), ' '))
                        << "row " << y;
                    // When columns remain right of the right border, they must be blank too. If
                    // right + 2 equals the width, both sides of the comparison are empty.
                    if (right + 2 <= size.width) {
                        EXPECT_EQ(
                            row.substr(static_cast<std::size_t>(right + 2)),
                            std::string(static_cast<std::size_t>(size.width - right - 2), ' '))
                            << "row " << y;
                    }
                    // On interior rows, the drawn interior must equal the expected picture cell
                    // for cell, with a '|' border on both sides. This is what shows that no line
                    // wrapped or was shifted.
                    if (y >= top && y <= bottom) {
                        EXPECT_EQ(row.substr(static_cast<std::size_t>(left),
                                             static_cast<std::size_t>(width)),
                                  interior[static_cast<std::size_t>(y - top)])
                            << "row " << y;
                        EXPECT_EQ(row[static_cast<std::size_t>(left - 1)], '|') << "row " << y;
                        if (right + 1 < size.width) {
                            EXPECT_EQ(row[static_cast<std::size_t>(right + 1)], '|') << "row " << y;
                        }
                    }
                }
            });
            // Any plain key closes the box. One is enough for every screen.
            screen.pushKeys({'x'});
            showHelp(layer, number);
            EXPECT_TRUE(seen);
        }
    }
}

// The file menu interior needs 23 rows (reaches of 11 above and below the centre). On 20 rows the
// centre is row 10, so the interior would span rows -1 to 21, and the rows outside 0 to 19 are cut
// off.
TEST(HelpScreens, OnATwentyRowScreenTheLongestBoxIsCutTopAndBottom) {
    platform::MemoryScreen screen(80, 20);
    WindowLayer layer(screen);
    layer.initWindows(10);
    screen.onRead([&](const platform::MemoryScreen& s) {
        // Interior rows -1 to 21: interior row 1 stands on screen row 0,
        // row 20 on the last screen row.
        EXPECT_EQ(screenRow(s, 0, 10, 20), "The options C, V, R,");
        // Screen row 19 is interior row 20.
        EXPECT_EQ(screenRow(s, 19, 10, 30), "E:     Rename all marked files");
    });
    screen.pushKeys({keys::kEnter});
    showHelp(layer, kFileMenuHelp);
    // Enter was taken as the closing key, so the queue is empty.
    EXPECT_EQ(screen.keysLeft(), 0u);
    // Even with the box clipped, closing it restores row 0 to blanks.
    EXPECT_EQ(screenRow(screen, 0), std::string(80, ' '));
}

}  // namespace
}  // namespace quorbel::ui
