/*
 * Tracks which of count lines is highlighted and which stands on the top row of a window
 * style.rows high, and maps keys to list moves. move sends each ListMove to one private step and
 * returns a ListChange, so the dialog redraws only that much. With a bar, current stays between
 * top and top + rows - 1. Without a bar, every step here keeps current equal to top.
 */
#include "ui/list_cursor.hpp"

#include <algorithm>

#include "ui/key_names.hpp"

namespace quorbel::ui {

ListMove listMoveOf(const Key& key) {
    // Plain character keys never move a list.
    if (!key.extended) {
        return ListMove::kNone;
    }
    switch (key.code) {
        case keys::kUp:
            return ListMove::kUp;
        case keys::kDown:
            return ListMove::kDown;
        case keys::kPgUp:
            return ListMove::kPageUp;
        case keys::kPgDn:
            return ListMove::kPageDown;
        case keys::kHome:
            return ListMove::kHome;
        case keys::kEnd:
            return ListMove::kEnd;
        default:
            return ListMove::kNone;
    }
}

ListCursor::ListCursor(ListCursorStyle style, int count)
    : style_(style), count_(std::max(count, 0)) {}

int ListCursor::lastTop() const {
    return std::max(count_ - style_.rows, 0);
}

void ListCursor::place(int line) {
    // With 20 lines and 9 rows, place(15) gives current 15 and top 11 (row 4); without a bar
    // current becomes 11 as well.
    current_ = std::clamp(line, 0, std::max(count_ - 1, 0));
    top_ = std::min(current_, lastTop());
    if (!style_.bar) {
        current_ = top_;
    }
}

void ListCursor::reset(int count, int line, int top) {
    count_ = std::max(count, 0);
    current_ = std::clamp(line, 0, std::max(count_ - 1, 0));
    // Top is kept so that current falls inside the window: with current 12, 9 rows and top 0 asked
    // for, top becomes 4.
    top_ = std::clamp(top, std::max(current_ - style_.rows + 1, 0), current_);
}

ListChange ListCursor::move(ListMove move) {
    switch (move) {
        case ListMove::kUp:
            return up();
        case ListMove::kDown:
            return down();
        case ListMove::kPageUp:
            return pageUp();
        case ListMove::kPageDown:
            return pageDown();
        case ListMove::kHome:
            return home();
        case ListMove::kEnd:
            return end();
        case ListMove::kNone:
            break;
    }
    return ListChange::kNothing;
}

ListChange ListCursor::up() {
    if (current_ == 0) {
        return ListChange::kNothing;
    }
    // The bar moves within the window. On the top row, or without a bar, the lines scroll and the
    // new current line becomes the top one.
    if (style_.bar && current_ > top_) {
        --current_;
        return ListChange::kBar;
    }
    top_ = --current_;
    return ListChange::kScrolledDown;
}

ListChange ListCursor::down() {
    if (!style_.bar) {
        // Without a bar the window stops once its top reaches the last window's top.
        if (top_ >= lastTop()) {
            return ListChange::kNothing;
        }
        current_ = ++top_;
        return ListChange::kScrolledUp;
    }
    if (current_ >= count_ - 1) {
        return ListChange::kNothing;
    }
    ++current_;
    // Row equal to rows means the bar has left the window's bottom, so the lines scroll by one.
    if (row() < style_.rows) {
        return ListChange::kBar;
    }
    ++top_;
    return ListChange::kScrolledUp;
}

ListChange ListCursor::pageUp() {
    if (current_ == 0) {
        return ListChange::kNothing;
    }
    // Near the start the whole step is not taken: the list's first window
    // shows, its first line highlighted.
    if (top_ > style_.pageStep) {
        top_ -= style_.pageStep;
        current_ -= style_.pageStep;
    } else {
        top_ = current_ = 0;
    }
    return ListChange::kPage;
}

ListChange ListCursor::pageDown() {
    if (!style_.bar) {
        // Without a bar the top moves by the step but never past lastTop.
        const int top = std::min(top_ + style_.pageStep, lastTop());
        if (top == top_) {
            return ListChange::kNothing;
        }
        top_ = current_ = top;
        return ListChange::kPage;
    }
    if (current_ >= count_ - 1 || waitsOnLastRow()) {
        return ListChange::kNothing;
    }
    // A step that would leave less than a window below goes to the end.
    if (top_ + style_.pageStep + style_.rows < count_ - 1) {
        top_ += style_.pageStep;
        current_ += style_.pageStep;
    } else {
        toEnd();
    }
    return ListChange::kPage;
}

ListChange ListCursor::home() {
    if (current_ == 0) {
        return ListChange::kNothing;
    }
    // Home always shows the first window, with the first line current.
    top_ = current_ = 0;
    return ListChange::kPage;
}

ListChange ListCursor::end() {
    if (!style_.bar) {
        if (top_ == lastTop()) {
            return ListChange::kNothing;
        }
        top_ = current_ = lastTop();
        return ListChange::kPage;
    }
    // End does nothing on the last line already, or while the bar waits on the window's last row.
    if (current_ >= count_ - 1 || waitsOnLastRow()) {
        return ListChange::kNothing;
    }
    toEnd();
    return ListChange::kPage;
}

bool ListCursor::waitsOnLastRow() const {
    // This is true only for styles with endWaitsOnLastRow set and the bar on the window's bottom
    // row.
    return style_.endWaitsOnLastRow && row() == style_.rows - 1;
}

void ListCursor::toEnd() {
    // An empty list ends at current 0 and top 0.
    current_ = std::max(count_ - 1, 0);
    top_ = lastTop();
}

}  // namespace quorbel::ui
