// The cursor of a list dialog (area choice, selected files, an archive's
// contents, the duplicate review): which line is highlighted and which line
// stands on the window's top row, and the one key map every list reads.
// The cursor only counts; it tells the dialog what a move changed, so the
// dialog draws no more than that.
#pragma once

#include "ui/key_input.hpp"

namespace quorbel::ui {

enum class ListMove { kNone, kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

// The move a key asks of any list: Up, Down, PgUp, PgDn, Home and End;
// kNone for every other key, which stays the dialog's own.
ListMove listMoveOf(const Key& key);

// What a move changed.
enum class ListChange {
    kNothing,       // the list's end was met: nothing moved
    kBar,           // the bar went to another row of the same window
    kScrolledUp,    // the lines rose one row: a new line on the bottom row
    kScrolledDown,  // the lines sank one row: a new line on the top row
    kPage,          // another window of lines: all of it to be drawn
};

// How one dialog's list moves.
struct ListCursorStyle {
    int rows = 9;      // the window's rows
    int pageStep = 9;  // the lines PgUp and PgDn move
    // Without a bar the list is only looked at: the keys move the window
    // over the lines, and the top line is the current one.
    bool bar = true;
    // End and PgDn do nothing while the bar stands on the window's last row.
    bool endWaitsOnLastRow = false;
};

class ListCursor {
  public:
    ListCursor(ListCursorStyle style, int count);

    int current() const { return current_; }
    int top() const { return top_; }
    int row() const { return current_ - top_; }
    int count() const { return count_; }
    const ListCursorStyle& style() const { return style_; }

    // The top line of the list's last window.
    int lastTop() const;

    // Highlights `line` on the top row, unless it is among the last
    // window's lines: then the last window shows.
    void place(int line);

    // A list of `count` lines, `line` highlighted with `top` on the top row
    // (both kept within the list).
    void reset(int count, int line, int top);

    ListChange move(ListMove move);

  private:
    ListChange up();
    ListChange down();
    ListChange pageUp();
    ListChange pageDown();
    ListChange home();
    ListChange end();
    bool waitsOnLastRow() const;
    void toEnd();

    ListCursorStyle style_;
    int count_ = 0;
    int current_ = 0;
    int top_ = 0;
};

}  // namespace quorbel::ui
