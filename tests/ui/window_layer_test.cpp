/*
 * Runs WindowLayer against an 80 by 25 memory screen: windows are made closed, keep their own
 * text, attributes and cursor, and appear only when opened, with any border one cell outside the
 * interior. Open windows form a stack that the raise, lower and close calls reorder, and uncovered
 * cells are redrawn from the windows below. The hardware cursor follows the cursor window while it
 * is open, uncovered and visible. The last fixture holds ScreenLockGuard around drawing, and all
 * calls under one hold reach the screen as one show.
 */
#include "ui/window_layer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/memory_screen.hpp"
#include "ui/screen_text.hpp"

namespace quorbel::ui {
namespace {

using testing::screenRow;

class WindowLayerTest : public ::testing::Test {
  protected:
    // Each test gets a blank screen and a table of ten window slots, which caps how many windows
    // can exist at once.
    WindowLayerTest() : screen(80, 25), layer(screen) { layer.initWindows(10); }

    // An open borderless window filled with one letter.
    TextWindow filled(int left, int top, int right, int bottom, char letter) {
        // Coordinates are inclusive screen cells, so the interior is right - left + 1 wide; rows
        // are written while the window is still closed and all appear when openWindow puts it on
        // top.
        const TextWindow window =
            layer.createWindow(left, top, right, bottom, kNoBorder, 0x07, 0x07);
        for (int y = 0; y <= bottom - top; ++y) {
            layer.putTextAt(window, 0, y,
                            std::string(static_cast<std::size_t>(right - left + 1), letter));
        }
        layer.openWindow(window);
        return window;
    }

    platform::MemoryScreen screen;
    WindowLayer layer;
};

TEST_F(WindowLayerTest, FramedWindowCoversOneMoreCellOnEverySide) {
    // The interior spans columns 10 to 20 and rows 5 to 7, so the ring sits on columns 9 and 21
    // and rows 4 and 8, and each slice from column 8 adds one blank cell at each end.
    const TextWindow window = layer.createWindow(10, 5, 20, 7, kDoubleBorder, 0x0F, 0x1E);
    ASSERT_TRUE(window);
    EXPECT_EQ(screenRow(screen, 4, 9, 13), std::string(13, ' ')) << "a new window is closed";

    layer.openWindow(window);
    EXPECT_EQ(screenRow(screen, 3, 8, 15), std::string(15, ' '));
    EXPECT_EQ(screenRow(screen, 4, 8, 15), " <===========> ");
    for (int y = 5; y <= 7; ++y) {
        EXPECT_EQ(screenRow(screen, y, 8, 15), " |           | ");
    }
    EXPECT_EQ(screenRow(screen, 8, 8, 15), " [===========] ");
    EXPECT_EQ(screenRow(screen, 9, 8, 15), std::string(15, ' '));
    // attrAt takes the column first: the ring gets the first attribute given to createWindow and
    // the interior the second.
    EXPECT_EQ(screen.attrAt(9, 4), 0x0F);
    EXPECT_EQ(screen.attrAt(10, 5), 0x1E);

    EXPECT_EQ(layer.getWindowSize(window), (WindowSize{11, 3}));
    EXPECT_EQ(layer.getWindowOrigin(window), (WindowPoint{10, 5}));
    // Window coordinates count from the interior's top-left; x = 11 lies past the last column (10)
    // and is dropped, while x = 10 lands on screen column 20.
    layer.putCharAt(window, 11, 0, 'X');
    layer.putCharAt(window, 10, 0, 'Y');
    EXPECT_EQ(screenRow(screen, 5, 8, 15), " |          Y| ");
}

struct TitleCase {
    int interiorWidth;
    std::string title;
    bool framed;
    std::string topLine;
};

TEST_F(WindowLayerTest, TitleIsCentredFramedOrUnframedAndCut) {
    const std::vector<TitleCase> cases = {
        // Outer width 40, framed room 36: start (36 - 4) / 2 + 1 = 17.
        {38, "Sort", true, "<================{Sort}================>"},
        // Outer width 10: framed room 6, so seven characters go unframed.
        {8, "1234567", true, "<1234567=>"},
        {8, "123456", true, "<{123456}>"},
        // Longer than the unframed room (8): cut.
        {8, "ABCDEFGHIJK", true, "<ABCDEFGH>"},
        {8, "abc", false, "<==abc===>"},
        {8, "", true, "<==={}===>"},
    };
    // For framed titles, the left junction's column is (outer width - 4 - length) / 2 + 1; the
    // empty title gives (6 - 0) / 2 + 1 = 4. Unframed, \"abc\" starts at (8 - 3) / 2 + 1 = 3.
    for (const TitleCase& c : cases) {
        const TextWindow window =
            layer.createWindow(1, 1, c.interiorWidth, 3, kDoubleBorder, 0x0F, 0x07);
        layer.openWindow(window);
        layer.setWindowBorder(window, kDoubleBorder, 0x0E, c.title, c.framed, 0x7C);
        EXPECT_EQ(screenRow(screen, 0, 0, c.interiorWidth + 2), c.topLine) << c.title;
        // Title characters in the title attribute, junctions and ring in the
        // border attribute.
        for (int x = 0; x < c.interiorWidth + 2; ++x) {
            const char shown = c.topLine[static_cast<std::size_t>(x)];
            // Any cell that is not a corner, ring line or junction counts as a title cell, so
            // \"ABCDEFGH\", cut to fill the line, leaves only its two corners in the border
            // attribute.
            const bool titleCell = std::string("<>={}").find(shown) == std::string::npos;
            EXPECT_EQ(screen.attrAt(x, 0), titleCell ? 0x7C : 0x0E) << c.title << " at " << x;
        }
        layer.closeWindow(window);
        layer.deleteWindow(window);
    }
}

TEST_F(WindowLayerTest, NewTitleReplacesTheOldOneAndStyleZeroChangesNothing) {
    const TextWindow window = layer.createWindow(1, 1, 20, 2, kDoubleBorder, 0x0F, 0x07);
    layer.openWindow(window);
    layer.setWindowBorder(window, kDoubleBorder, 0x0F, "A LONG TITLE HERE", true, 0x0F);
    // The second title fully replaces the first: outer width 22 leaves 18 framed cells, and (18 -
    // 2) / 2 + 1 = 9 puts the left junction at column 9, with no letters of the long title left
    // over.
    layer.setWindowBorder(window, kSingleBorder, 0x0F, "ab", true, 0x0F);
    EXPECT_EQ(screenRow(screen, 0, 0, 22), "+--------(ab)--------+");
    EXPECT_EQ(screenRow(screen, 1, 0, 1), "!");

    layer.setWindowBorder(window, kNoBorder, 0x4F, "zz", true, 0x4F);
    EXPECT_EQ(screenRow(screen, 0, 0, 22), "+--------(ab)--------+");

    const TextWindow bare = layer.createWindow(30, 1, 40, 2, kNoBorder, 0x07, 0x07);
    layer.openWindow(bare);
    // A window made without a border gets none from setWindowBorder; column 29 and row 0, where a
    // ring would go, stay blank.
    layer.setWindowBorder(bare, kDoubleBorder, 0x0F, "x", true, 0x0F);
    EXPECT_EQ(screenRow(screen, 0, 29, 13), std::string(13, ' '));
    EXPECT_EQ(screenRow(screen, 1, 29, 13), std::string(13, ' '));
}

TEST_F(WindowLayerTest, BorderStylesDrawTheirCorners) {
    struct StyleCase {
        int style;
        std::vector<unsigned char> corners;  // top-left, top-right, bottom-left, bottom-right
        unsigned char horizontal;
        unsigned char vertical;
    };
    const std::vector<StyleCase> cases = {
        {1, {218, 191, 192, 217}, 196, 179},   {2, {201, 187, 200, 188}, 205, 186},
        {3, {213, 184, 212, 190}, 205, 179},   {4, {214, 183, 211, 189}, 196, 186},
        {177, {177, 177, 177, 177}, 177, 177},
    };
    for (const StyleCase& c : cases) {
        // With an interior of columns 5 to 7 and rows 5 to 6, the corners fall at (4,4), (8,4),
        // (4,7) and (8,7); (6,4) lies on the top line and (4,5) on the left side.
        const TextWindow window = layer.createWindow(5, 5, 7, 6, c.style, 0x0F, 0x07);
        layer.openWindow(window);
        EXPECT_EQ(screen.charAt(4, 4), c.corners[0]) << c.style;
        EXPECT_EQ(screen.charAt(8, 4), c.corners[1]) << c.style;
        EXPECT_EQ(screen.charAt(4, 7), c.corners[2]) << c.style;
        EXPECT_EQ(screen.charAt(8, 7), c.corners[3]) << c.style;
        EXPECT_EQ(screen.charAt(6, 4), c.horizontal) << c.style;
        EXPECT_EQ(screen.charAt(4, 5), c.vertical) << c.style;
        layer.closeWindow(window);
        layer.deleteWindow(window);
    }
}

TEST_F(WindowLayerTest, PutTextAtWrapsOrCutsAtTheRightEdge) {
    const TextWindow window = layer.createWindow(0, 0, 4, 1, kNoBorder, 0x07, 0x07);
    layer.openWindow(window);
    // From column 3 only \"ab\" fits on row 0; with wrap the rest goes on at column 0 of row 1,
    // and 'h' is lost because there is no third row.
    layer.putTextAt(window, 3, 0, "abcdefgh");
    EXPECT_EQ(screenRow(screen, 0, 0, 6), "   ab ");
    EXPECT_EQ(screenRow(screen, 1, 0, 6), "cdefg ") << "stops after the last row";
    EXPECT_EQ(screenRow(screen, 2, 0, 6), "      ");
    EXPECT_EQ(layer.getCursor(window), (WindowPoint{0, 0})) << "the cursor does not move";

    layer.clearWindow(window);
    layer.setWrap(window, false);
    layer.putTextAt(window, 3, 0, "abcdefgh");
    EXPECT_EQ(screenRow(screen, 0, 0, 6), "   ab ");
    EXPECT_EQ(screenRow(screen, 1, 0, 6), "      ");
}

TEST_F(WindowLayerTest, PutTextScrollsPastTheBottomRow) {
    const TextWindow window = layer.createWindow(0, 0, 4, 1, kNoBorder, 0x07, 0x07);
    layer.openWindow(window);
    // \"12345\" and \"67890\" fill the 5 by 2 window; the eleventh character scrolls everything up
    // a row and lands at (0,1).
    layer.putText(window, "12345678901");
    EXPECT_EQ(screenRow(screen, 0, 0, 5), "67890");
    EXPECT_EQ(screenRow(screen, 1, 0, 5), "1    ");
    EXPECT_EQ(layer.getCursor(window), (WindowPoint{1, 1}));

    // '\n' moves to the next row, and from the bottom row that scrolls again, so \"1x\" rises to
    // row 0 and 'y' starts row 1; putChar carries on from the cursor.
    layer.putText(window, "x\ny");
    EXPECT_EQ(screenRow(screen, 0, 0, 5), "1x   ");
    EXPECT_EQ(screenRow(screen, 1, 0, 5), "y    ");
    layer.putChar(window, 'z');
    EXPECT_EQ(screenRow(screen, 1, 0, 5), "yz   ");
}

TEST_F(WindowLayerTest, PutTextWithoutWrapOverwritesTheLastColumn) {
    const TextWindow window = layer.createWindow(0, 0, 4, 1, kNoBorder, 0x07, 0x07);
    layer.openWindow(window);
    layer.setWrap(window, false);
    // With wrap off the cursor stops at the last column, so 'e', 'f' and 'g' each overwrite column
    // 4.
    layer.putText(window, "abcdefg");
    EXPECT_EQ(screenRow(screen, 0, 0, 5), "abcdg");
    EXPECT_EQ(screenRow(screen, 1, 0, 5), "     ");
    EXPECT_EQ(layer.getCursor(window), (WindowPoint{4, 0}));
}

TEST_F(WindowLayerTest, PaintCellsGoesOnOverRowsOnlyWithWrap) {
    const TextWindow window = layer.createWindow(0, 0, 4, 1, kNoBorder, 0x07, 0x07);
    layer.openWindow(window);
    layer.putTextAt(window, 0, 0, "abcdefghij");
    // With wrap, four cells from (3,0) are (3,0), (4,0), (0,1) and (1,1); in the table, entry i is
    // column i % 5 of row i / 5.
    layer.paintCells(window, 3, 0, 0x70, 4);
    const std::vector<int> wrapped = {0x07, 0x07, 0x07, 0x70, 0x70, 0x70, 0x70, 0x07, 0x07, 0x07};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(screen.attrAt(i % 5, i / 5), wrapped[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(screenRow(screen, 0, 0, 5), "abcde") << "characters unchanged";

    // A count of 100 from (0,1) is cut at the window's last cell, (4,1).
    layer.paintCells(window, 0, 1, 0x4F, 100);
    EXPECT_EQ(screen.attrAt(4, 1), 0x4F);
    EXPECT_EQ(screen.attrAt(0, 2), 0x07) << "never past the last row";

    layer.setWrap(window, false);
    // Without wrap the same four cells stop after (4,0), so (0,1) keeps the 0x4F it got from the
    // step before.
    layer.paintCells(window, 3, 0, 0x1E, 4);
    EXPECT_EQ(screen.attrAt(4, 0), 0x1E);
    EXPECT_EQ(screen.attrAt(0, 1), 0x4F) << "stops at the end of the row";
}

TEST_F(WindowLayerTest, InsertLinesAndScrollUpMoveRows) {
    const TextWindow window = layer.createWindow(0, 0, 2, 3, kNoBorder, 0x07, 0x07);
    layer.openWindow(window);
    const auto fill = [&] { layer.putTextAt(window, 0, 0, "aaabbbcccddd"); };
    const auto rows = [&] {
        std::string all;
        for (int y = 0; y < 4; ++y) {
            all += screenRow(screen, y, 0, 3) + "/";
        }
        return all;
    };
    fill();
    // insertLines(window, 1, 1) opens one blank row at row 1 and pushes the rest down, so \"ddd\"
    // falls off; a count of 9 at row 2 blanks row 2 through the last row.
    layer.insertLines(window, 1, 1);
    EXPECT_EQ(rows(), "aaa/   /bbb/ccc/");
    fill();
    layer.insertLines(window, 2, 9);
    EXPECT_EQ(rows(), "aaa/bbb/   /   /");
    fill();
    layer.scrollUp(window, 2);
    EXPECT_EQ(rows(), "ccc/ddd/   /   /");
    fill();
    // A count of 7 is more than the four rows, so scrollUp leaves them all blank.
    layer.scrollUp(window, 7);
    EXPECT_EQ(rows(), "   /   /   /   /");
    fill();
    // clearToLineEnd takes the column first: from column 1 of row 2, only \"cc\" is blanked.
    layer.clearToLineEnd(window, 1, 2);
    EXPECT_EQ(rows(), "aaa/bbb/c  /ddd/");
}

TEST_F(WindowLayerTest, ClosingTheTopOfThreeOverlappingWindowsShowsTheOthersAgain) {
    const TextWindow a = filled(0, 0, 9, 4, 'A');
    const TextWindow b = filled(5, 2, 14, 6, 'B');
    const TextWindow c = filled(8, 3, 19, 9, 'C');
    // On row 3, a covers 0-9, b covers 5-14 and c covers 8-19, and each window opened later hides
    // the ones before it.
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAABBBCCCCCCCCCCCC ");

    // Closing c redraws the uncovered cells from the windows still open: b is above a, so B shows
    // across 5-14, and row 7, which only c covered, goes blank.
    layer.closeWindow(c);
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAABBBBBBBBBB      ");
    EXPECT_EQ(screenRow(screen, 7, 0, 21), std::string(21, ' '));

    layer.openWindow(c);
    // openWindow puts c back on top, and sendToBack then moves it under a and b, so only its
    // columns 15-19 on row 3 still show.
    layer.sendToBack(c);
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAABBBBBBBBBBCCCCC ");
    EXPECT_EQ(screenRow(screen, 7, 0, 21), "        CCCCCCCCCCCC ");

    // Stack now c, a, b: raising a swaps it with b.
    layer.raiseOneStep(a);
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAAAAAAABBBBBCCCCC ");
    layer.raiseOneStep(a);  // already on top: nothing
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAAAAAAABBBBBCCCCC ");

    layer.bringToTop(c);
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAAAAACCCCCCCCCCCC ");

    // Drawing into a covered window changes only what shows of it.
    layer.putTextAt(b, 0, 1, "bbbbbbbbbb");
    // Row 1 of b is screen row 3; the new text is kept in b but hidden under c, and after c
    // closes, a still covers columns 0-9.
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAAAAACCCCCCCCCCCC ");
    layer.closeWindow(c);
    EXPECT_EQ(screenRow(screen, 3, 0, 21), "AAAAAAAAAAbbbbb      ");
}

TEST_F(WindowLayerTest, DeletingAnOpenWindowLeavesItsImageUntilDrawnOver) {
    const TextWindow a = filled(0, 0, 9, 0, 'A');
    const TextWindow b = filled(5, 0, 14, 0, 'B');
    // Deleting without closing leaves b's cells on screen; redrawing a rewrites only a's columns
    // 0-9, so B remains on 10-14.
    layer.deleteWindow(b);
    EXPECT_EQ(screenRow(screen, 0, 0, 16), "AAAAABBBBBBBBBB ");
    layer.putTextAt(a, 0, 0, "aaaaaaaaaa");
    EXPECT_EQ(screenRow(screen, 0, 0, 16), "aaaaaaaaaaBBBBB ");
    layer.clearScreen();
    EXPECT_EQ(screenRow(screen, 0, 0, 16), std::string(16, ' '));
    EXPECT_EQ(screen.attrAt(0, 0), 0x07);
}

TEST_F(WindowLayerTest, HardwareCursorFollowsTheCursorRule) {
    const TextWindow input = layer.createWindow(10, 10, 30, 10, kDoubleBorder, 0x0F, 0x0F);
    layer.openWindow(input);
    EXPECT_FALSE(screen.cursor().visible) << "no cursor window yet";

    // The hardware cursor is hidden with no cursor window, when a window above covers the cursor
    // cell, when the cursor is set invisible, and when the window is closed or deleted. After
    // \"abc\" the cursor is at (3,0), screen cell (13,10).
    layer.setCursorWindow(input);
    layer.putText(input, "abc");
    EXPECT_EQ(screen.cursor(), (platform::CursorState{true, 13, 10}));

    const TextWindow over = filled(12, 9, 14, 11, 'O');
    EXPECT_FALSE(screen.cursor().visible) << "covered by a window above";
    layer.closeWindow(over);
    EXPECT_TRUE(screen.cursor().visible);

    layer.setCursorVisible(input, false);
    EXPECT_FALSE(screen.cursor().visible);
    layer.setCursorVisible(input, true);
    layer.closeWindow(input);
    EXPECT_FALSE(screen.cursor().visible) << "closed";
    layer.openWindow(input);
    layer.cursorBack(input, 2);
    EXPECT_EQ(screen.cursor(), (platform::CursorState{true, 11, 10}));
    layer.deleteWindow(input);
    EXPECT_FALSE(screen.cursor().visible) << "deleted";
}

TEST_F(WindowLayerTest, CursorBackGoesToThePreviousRowAndStopsAtTheStart) {
    const TextWindow window = layer.createWindow(0, 0, 4, 2, kNoBorder, 0x07, 0x07);
    // The window is never opened, so cursor moves act on the stored window alone; from (1,1), two
    // steps back pass (0,1) and wrap to the last column of row 0.
    layer.moveCursor(window, 1, 1);
    layer.cursorBack(window, 2);
    EXPECT_EQ(layer.getCursor(window), (WindowPoint{4, 0}));
    layer.cursorBack(window, 10);
    EXPECT_EQ(layer.getCursor(window), (WindowPoint{0, 0}));
    layer.moveCursor(window, 5, 0);
    EXPECT_EQ(layer.getCursor(window), (WindowPoint{0, 0})) << "outside: ignored";
}

TEST_F(WindowLayerTest, CreateWindowRefusesAFullTableOrAnImpossibleRectangle) {
    platform::MemoryScreen small(80, 25);
    WindowLayer two(small);
    two.initWindows(2);
    // A TextWindow tests false when createWindow fails; with two slots the third create fails
    // until deleteWindow frees one.
    EXPECT_TRUE(two.createWindow(0, 0, 1, 1, 0, 7, 7));
    const TextWindow second = two.createWindow(0, 0, 1, 1, 0, 7, 7);
    EXPECT_TRUE(second);
    EXPECT_FALSE(two.createWindow(0, 0, 1, 1, 0, 7, 7)) << "table full";
    two.deleteWindow(second);
    EXPECT_TRUE(two.createWindow(0, 0, 1, 1, 0, 7, 7)) << "room again";

    // A right edge left of the left edge, or a bottom above the top, is refused; a right edge of
    // 1000 is accepted and 1001 refused, whatever the screen width.
    EXPECT_FALSE(layer.createWindow(5, 0, 4, 1, 0, 7, 7));
    EXPECT_FALSE(layer.createWindow(0, 5, 1, 4, 0, 7, 7));
    EXPECT_FALSE(layer.createWindow(0, 0, 1001, 1, 0, 7, 7));
    EXPECT_TRUE(layer.createWindow(0, 0, 1000, 1, 0, 7, 7)) << "wider than the screen is allowed";
}

TEST_F(WindowLayerTest, AMissingWindowIsNothingToDo) {
    const TextWindow gone = filled(0, 0, 3, 0, 'G');
    layer.closeWindow(gone);
    layer.deleteWindow(gone);
    // showCount must stay unchanged while every call is made on kNoWindow and on a handle already
    // deleted.
    const int shows = screen.showCount();
    for (const TextWindow window : {kNoWindow, gone}) {
        layer.openWindow(window);
        layer.putTextAt(window, 0, 0, "x");
        layer.putText(window, "x");
        layer.putChar(window, 'x');
        layer.putCharAt(window, 0, 0, 'x');
        layer.paintCells(window, 0, 0, 0x70, 3);
        layer.clearWindow(window);
        layer.clearToLineEnd(window, 0, 0);
        layer.insertLines(window, 0, 1);
        layer.scrollUp(window, 1);
        layer.setWindowBorder(window, 2, 0x0F, "t", true, 0x0F);
        layer.bringToTop(window);
        layer.sendToBack(window);
        layer.raiseOneStep(window);
        layer.setCursorWindow(window);
        layer.closeWindow(window);
        layer.deleteWindow(window);
        EXPECT_EQ(layer.getWindowSize(window), (WindowSize{}));
    }
    EXPECT_EQ(screen.showCount(), shows) << "nothing reached the screen";
    EXPECT_EQ(screenRow(screen, 0, 0, 4), "    ");
}

TEST_F(WindowLayerTest, AWindowHangingOffTheScreenIsCutAtItsEdge) {
    // The ring lies on column 74 and row 22, and interior row 1 is screen row 24; cells past
    // column 79 are dropped, so only \"01234\" shows beside the ring.
    const TextWindow window = layer.createWindow(75, 23, 84, 27, kDoubleBorder, 0x0F, 0x07);
    layer.openWindow(window);
    layer.putTextAt(window, 0, 1, "0123456789");
    EXPECT_EQ(screenRow(screen, 24, 74, 6), "|01234");
    layer.closeWindow(window);
    EXPECT_EQ(screenRow(screen, 24, 74, 6), "      ");
}

TEST_F(WindowLayerTest, WritingWhileClosedShowsOnOpen) {
    const TextWindow window = layer.createWindow(2, 2, 6, 2, kNoBorder, 0x07, 0x07);
    layer.putTextAt(window, 0, 0, "later");
    EXPECT_EQ(screenRow(screen, 2, 2, 5), "     ");
    layer.openWindow(window);
    EXPECT_EQ(screenRow(screen, 2, 2, 5), "later");
}

TEST_F(WindowLayerTest, ControlBytesInTextAreCellsLikeAnyOther) {
    // Escape sequences, an OSC title, 8-bit CSI, CR and BS: each byte takes
    // one cell and moves nothing; the terminal shows the cell as a glyph.
    const std::vector<std::string> hostile = {
        "\x1b[2J",
        "\x1b]0;PWNED\x07",
        "\x9b"
        "31m",
        "ab\rc\bd",
        std::string("x\0y", 3),
    };
    const TextWindow window = layer.createWindow(0, 1, 39, 1, kNoBorder, 0x07, 0x07);
    layer.openWindow(window);
    layer.moveCursor(window, 3, 0);
    for (const std::string& text : hostile) {
        layer.clearWindow(window);
        layer.putTextAt(window, 2, 0, text);
        // rowText is read directly, not through screenRow, so each byte is compared as written:
        // one cell per byte from column 2, with the cells around it and all of row 0 left blank.
        EXPECT_EQ(screen.rowText(1, 2, static_cast<int>(text.size())), text);
        EXPECT_EQ(screen.rowText(1, 2 + static_cast<int>(text.size()), 3), "   ");
        EXPECT_EQ(screen.rowText(1, 0, 2), "  ");
        EXPECT_EQ(screen.rowText(0), std::string(80, ' '));
        EXPECT_EQ(layer.getCursor(window), (WindowPoint{3, 0}));
    }
    layer.putText(window, "\x1b\r\b");
    EXPECT_EQ(screen.rowText(1, 3, 3), "\x1b\r\b") << "putText takes them as characters too";
}

}  // namespace
}  // namespace quorbel::ui

namespace quorbel::ui {
namespace {

// One terminal write per frame: everything drawn under one hold of the
// screen lock reaches the screen in one show.
class FrameTest : public ::testing::Test {
  protected:
    // The interior spans all 80 columns and rows 1-22, so the ring falls on rows 0 and 23 and
    // off-screen columns, and pane row y is screen row y + 1.
    FrameTest() : screen(80, 25), layer(screen) {
        layer.initWindows(10);
        pane = layer.createWindow(0, 1, 79, 22, kSingleBorder, 0x07, 0x07);
        layer.openWindow(pane);
    }

    void drawPaneRows(char letter) {
        for (int y = 0; y < 20; ++y) {
            layer.putTextAt(pane, 0, y, std::string(70, letter));
            layer.paintCells(pane, 0, y, 0x1F, 70);
        }
    }

    platform::MemoryScreen screen;
    WindowLayer layer;
    TextWindow pane;
};

TEST_F(FrameTest, RowsDrawnUnderOneGuardAreOneShow) {
    const int before = screen.showCount();
    {
        // Drawing calls take the lock again under this guard, and the show happens only when the
        // outermost hold ends.
        ScreenLockGuard frame(layer.screenLock());
        drawPaneRows('a');
        EXPECT_EQ(screen.showCount(), before) << "nothing is shown while the guard is held";
    }
    EXPECT_EQ(screen.showCount(), before + 1);
    EXPECT_EQ(screen.rowText(1, 0, 70), std::string(70, 'a')) << "the pane's first row";
    EXPECT_EQ(screen.rowText(20, 0, 70), std::string(70, 'a')) << "the pane's twentieth row";
}

TEST_F(FrameTest, AKeyThatRedrawsAPaneIsOneFrame) {
    screen.pushKeys({'x', 'y'});
    ASSERT_EQ(layer.nextKey(true), (platform::KeyEvent{'x', false}));
    const int afterFirstKey = screen.showCount();
    {
        // The key loop holds the lock while it handles a key; the drawing
        // inside takes it again for every call.
        ScreenLockGuard handlingTheKey(layer.screenLock());
        drawPaneRows('b');
        layer.moveCursor(pane, 3, 4);
        // Waiting for a key while the guard is held still sends the pending frame first, so the
        // drawn rows are visible before the wait.
        ASSERT_EQ(layer.nextKey(true), (platform::KeyEvent{'y', false}));
        EXPECT_EQ(screen.showCount(), afterFirstKey + 1) << "shown once, before the wait";
    }
    EXPECT_EQ(screen.showCount(), afterFirstKey + 1) << "nothing new to show afterwards";
    EXPECT_EQ(screen.rowText(20, 0, 70), std::string(70, 'b'));
}

TEST_F(FrameTest, ABackgroundThreadsUpdateIsOneFrame) {
    const int before = screen.showCount();
    std::thread background([&] {
        ScreenLockGuard update(layer.screenLock());
        drawPaneRows('c');
    });
    background.join();
    EXPECT_EQ(screen.showCount(), before + 1);
}

TEST_F(FrameTest, ExtendedKeysReadAsThePcKeyboardGaveThem) {
    screen.pushExtended(0x8D);
    screen.pushKeys({'q'});
    // An extended key is handed over in two reads, a 0 and then the code; with these arguments an
    // empty queue returns -1.
    EXPECT_EQ(layer.readKey(false, true, false), 0);
    EXPECT_EQ(layer.readKey(false, true, false), 0x8D) << "the scan code follows the 0";
    EXPECT_EQ(layer.readKey(false, false, false), 'q');
    EXPECT_EQ(layer.readKey(false, false, false), -1) << "nothing waiting";
}

TEST_F(FrameTest, ResumingShowsTheWholeScreenAgain) {
    drawPaneRows('d');
    layer.suspendScreen();
    EXPECT_EQ(screen.suspendCount(), 1);
    const int before = screen.showCount();
    layer.resumeScreen();
    EXPECT_EQ(screen.resumeCount(), 1);
    // Resuming repaints the whole screen in a single show even though nothing was drawn between
    // suspend and resume.
    EXPECT_EQ(screen.showCount(), before + 1) << "one frame, whole, right after resuming";
}

}  // namespace
}  // namespace quorbel::ui
