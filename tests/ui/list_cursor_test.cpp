// The list cursor every list dialog moves: which key asks which move, and
// where each move leaves the highlighted line and the window's top line,
// for a list with a bar, one whose End and PgDn wait on the last row, and
// a list that is only looked at.
#include "ui/list_cursor.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "ui/key_names.hpp"

namespace quorbel::ui {
namespace {

// Pairs a key, both its code and its extended flag, with the move listMoveOf should map it to.
struct KeyCase {
    Key key;
    ListMove move;
};

TEST(ListKeyMap, EveryListKeyAsksItsMoveAndNoOtherKeyMoves) {
    const std::vector<KeyCase> cases = {
        {{keys::kUp, true}, ListMove::kUp},
        {{keys::kDown, true}, ListMove::kDown},
        {{keys::kPgUp, true}, ListMove::kPageUp},
        {{keys::kPgDn, true}, ListMove::kPageDown},
        {{keys::kHome, true}, ListMove::kHome},
        {{keys::kEnd, true}, ListMove::kEnd},
        // The characters with the scan codes' numbers are no list keys.
        {{keys::kUp, false}, ListMove::kNone},
        {{keys::kEnd, false}, ListMove::kNone},
        {{keys::kEnter, false}, ListMove::kNone},
        {{keys::kSpace, false}, ListMove::kNone},
        {{keys::kF1, true}, ListMove::kNone},
        {{keys::kCtrlPgDn, true}, ListMove::kNone},
        {{keys::kLeft, true}, ListMove::kNone},
    };
    for (const KeyCase& c : cases) {
        // The failure message prints the code and whether it was extended, because the plain and
        // extended forms of the same number are expected to map differently.
        EXPECT_EQ(listMoveOf(c.key), c.move) << c.key.code << (c.key.extended ? " extended" : "");
    }
}

// kBarList shows 9 rows, pages by 9, and highlights a bar. kWaitingList differs only in that End
// and PgDn first stop on the last visible row. kViewer shows 17 rows, pages by 16 so one line
// carries over, and has no bar, so the current line follows the top.
constexpr ListCursorStyle kBarList{.rows = 9, .pageStep = 9};
constexpr ListCursorStyle kWaitingList{.rows = 9, .pageStep = 9, .endWaitsOnLastRow = true};
constexpr ListCursorStyle kViewer{.rows = 17, .pageStep = 16, .bar = false};

// One move: the cursor is reset to current and top over count lines, then given the move. The
// expected change and the resulting current and top lines are checked.
struct MoveCase {
    const char* what;
    ListCursorStyle style;
    int count;
    int current;  // before the move
    int top;
    ListMove move;
    ListChange change;
    int currentAfter;
    int topAfter;
};

// Sample traces for kBarList with 30 lines: top can be at most 30 - 9 = 21. Down from row 8 at top
// 0 gives current 9 and top 1 (scrolled). Page down from 2 at top 0 moves both by 9, to 11 and 9.
// Page up from 10 at top 9 would reach 1 and 0 but lands on 0 and 0. For kViewer with 30 lines,
// top stops at 30 - 17 = 13, and a 10-line text never moves.
TEST(ListCursor, EachMoveLeavesTheCursorWhereTheDialogsHaveIt) {
    using M = ListMove;
    using C = ListChange;
    const std::vector<MoveCase> cases = {
        {"up on the first line", kBarList, 30, 0, 0, M::kUp, C::kNothing, 0, 0},
        {"down within the window", kBarList, 30, 0, 0, M::kDown, C::kBar, 1, 0},
        {"down from the last row", kBarList, 30, 8, 0, M::kDown, C::kScrolledUp, 9, 1},
        {"down on the last line", kBarList, 30, 29, 21, M::kDown, C::kNothing, 29, 21},
        {"up within the window", kBarList, 30, 9, 1, M::kUp, C::kBar, 8, 1},
        {"up from the top row", kBarList, 30, 1, 1, M::kUp, C::kScrolledDown, 0, 0},
        {"page down", kBarList, 30, 2, 0, M::kPageDown, C::kPage, 11, 9},
        {"page down near the end", kBarList, 30, 14, 12, M::kPageDown, C::kPage, 29, 21},
        {"page down on the last line", kBarList, 30, 29, 21, M::kPageDown, C::kNothing, 29, 21},
        {"page up", kBarList, 30, 15, 12, M::kPageUp, C::kPage, 6, 3},
        {"page up a page from the start", kBarList, 30, 10, 9, M::kPageUp, C::kPage, 0, 0},
        {"page up on the first line", kBarList, 30, 0, 0, M::kPageUp, C::kNothing, 0, 0},
        {"home", kBarList, 30, 12, 5, M::kHome, C::kPage, 0, 0},
        {"home on the first line", kBarList, 30, 0, 0, M::kHome, C::kNothing, 0, 0},
        {"end", kBarList, 30, 3, 0, M::kEnd, C::kPage, 29, 21},
        {"end of a short list", kBarList, 4, 0, 0, M::kEnd, C::kPage, 3, 0},
        {"page down a short list", kBarList, 4, 1, 0, M::kPageDown, C::kPage, 3, 0},
        {"down on a short list's last", kBarList, 4, 3, 0, M::kDown, C::kNothing, 3, 0},
        {"no move", kBarList, 30, 5, 2, M::kNone, C::kNothing, 5, 2},
        {"end waits on the last row", kWaitingList, 12, 8, 0, M::kEnd, C::kNothing, 8, 0},
        {"page down waits on the last row", kWaitingList, 12, 8, 0, M::kPageDown, C::kNothing, 8,
         0},
        {"end from another row", kWaitingList, 12, 7, 0, M::kEnd, C::kPage, 11, 3},
        {"viewer: up at the start", kViewer, 30, 0, 0, M::kUp, C::kNothing, 0, 0},
        {"viewer: down", kViewer, 30, 0, 0, M::kDown, C::kScrolledUp, 1, 1},
        {"viewer: down at the end", kViewer, 30, 13, 13, M::kDown, C::kNothing, 13, 13},
        {"viewer: up", kViewer, 30, 13, 13, M::kUp, C::kScrolledDown, 12, 12},
        {"viewer: page down keeps one line", kViewer, 100, 0, 0, M::kPageDown, C::kPage, 16, 16},
        {"viewer: page down to the end", kViewer, 30, 0, 0, M::kPageDown, C::kPage, 13, 13},
        {"viewer: page up not below 0", kViewer, 30, 12, 12, M::kPageUp, C::kPage, 0, 0},
        {"viewer: end", kViewer, 30, 0, 0, M::kEnd, C::kPage, 13, 13},
        {"viewer: home", kViewer, 30, 5, 5, M::kHome, C::kPage, 0, 0},
        {"viewer: a short text pages nowhere", kViewer, 10, 0, 0, M::kPageDown, C::kNothing, 0, 0},
        {"viewer: a short text has no end", kViewer, 10, 0, 0, M::kEnd, C::kNothing, 0, 0},
    };
    // Each case asserts that reset kept the given current and top before moving, so a failure
    // points at move and not at the set-up.
    for (const MoveCase& c : cases) {
        ListCursor cursor(c.style, c.count);
        cursor.reset(c.count, c.current, c.top);
        ASSERT_EQ(cursor.current(), c.current) << c.what;
        ASSERT_EQ(cursor.top(), c.top) << c.what;
        EXPECT_EQ(cursor.move(c.move), c.change) << c.what;
        EXPECT_EQ(cursor.current(), c.currentAfter) << c.what;
        EXPECT_EQ(cursor.top(), c.topAfter) << c.what;
    }
}

// Where place(line) should leave the current and top lines for a given list length.
struct PlaceCase {
    int count;
    int line;
    int current;
    int top;
};

TEST(ListCursor, APlacedLineStandsOnTheTopRowUnlessAmongTheLastWindow) {
    const std::vector<PlaceCase> cases = {
        {30, 5, 5, 5}, {30, 25, 25, 21}, {30, 99, 29, 21}, {4, 2, 2, 0}, {0, 0, 0, 0},
    };
    for (const PlaceCase& c : cases) {
        ListCursor cursor(kBarList, c.count);
        cursor.place(c.line);
        EXPECT_EQ(cursor.current(), c.current) << c.count << " lines, line " << c.line;
        EXPECT_EQ(cursor.top(), c.top) << c.count << " lines, line " << c.line;
    }
}

}  // namespace
}  // namespace quorbel::ui
