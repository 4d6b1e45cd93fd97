/*
 * Draws a list dialog's window in step with a ListCursor: each move asks the cursor what changed
 * and repaints only that, under one screen-lock hold, so it shows as one frame. The caller's
 * RowWriter supplies the text of each row. The optional bar only changes cell attributes, so the
 * text under it stays.
 */
#include "ui/list_window.hpp"

#include <algorithm>
#include <utility>

namespace quorbel::ui {

ListWindow::ListWindow(WindowLayer& layer, TextWindow window, ListCursor& cursor,
                       RowWriter writeRow, std::optional<ListBar> bar)
    : layer_(layer), window_(window), cursor_(cursor), writeRow_(std::move(writeRow)), bar_(bar) {}

void ListWindow::move(ListMove move) {
    ScreenLockGuard oneFrame(layer_.screenLock());
    const int rowBefore = cursor_.row();
    // This is the window row that is refilled after scrolling up; with a 10-row style it is row 9.
    const int lastRow = cursor_.style().rows - 1;
    switch (cursor_.move(move)) {
        case ListChange::kNothing:
            break;
        case ListChange::kBar:
            paintBar(rowBefore, false);
            paintBar(cursor_.row(), true);
            break;
        case ListChange::kScrolledUp:
            paintBar(rowBefore, false);  // the row the bar leaves, before it moves up
            layer_.scrollUp(window_, 1);
            writeRow_(lastRow);
            paintBar(cursor_.row(), true);
            break;
        case ListChange::kScrolledDown:
            paintBar(rowBefore, false);  // the row the bar leaves, before it moves down
            layer_.insertLines(window_, 0, 1);
            writeRow_(0);
            paintBar(cursor_.row(), true);
            break;
        case ListChange::kPage:
            draw();
            break;
    }
}

void ListWindow::draw() {
    ScreenLockGuard oneFrame(layer_.screenLock());
    layer_.clearWindow(window_);
    // Only rows that hold a line are written: 10 rows, 25 lines and a top of 20 give 5 rows, and
    // the rest stay blank from the clear.
    const int rows = std::min(cursor_.style().rows, cursor_.count() - cursor_.top());
    for (int row = 0; row < rows; ++row) {
        writeRow_(row);
    }
    paintBar(cursor_.row(), true);
}

void ListWindow::paintBar(int row, bool on) {
    if (bar_) {
        layer_.paintCells(window_, bar_->column, row, on ? bar_->on : bar_->off, bar_->cells);
    }
}

}  // namespace quorbel::ui
