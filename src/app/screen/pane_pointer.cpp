/*
 * Maps screen points onto panes and window rows onto entries, and scrolls a pane by whole entries
 * while keeping its cursor on its entry where that entry still shows. entrySlotAtRow reads the
 * view's firstRows; moveCursorToSlot and scrollPane change the view and draw it.
 */
#include "app/screen/pane_pointer.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/screen/pane_moves.hpp"

namespace quorbel {

namespace {

bool frameHolds(MainScreen& screen, const PaneView& view, int x, int y) {
    const ui::WindowPoint at = screen.context().layer.getWindowOrigin(view.window);
    // The frame counts as part of the pane: the inner area widened by one cell on each side.
    return x >= at.x - 1 && x <= at.x + view.width && y >= at.y - 1 && y <= at.y + view.height;
}

// One entry further in the direction of `step`; false at the limit.
bool scrollOneEntry(const PaneContext& context, PaneView& view, int step) {
    filelist::FilePane& pane = *view.pane;
    if (step > 0) {
        if (view.endVisible != 0 || pane.topIndex >= pane.list.count() - 1) {
            return false;
        }
        ++pane.topIndex;
    } else {
        if (pane.topIndex == 0) {
            return false;
        }
        --pane.topIndex;
    }
    drawPane(context, view);
    return true;
}

}  // namespace

int paneAt(MainScreen& screen, int x, int y) {
    const int active = &screen.activeView() == &screen.view(0) ? 0 : 1;
    // The active pane is tested first because it lies on top where the frames overlap; -1 means
    // neither holds the point.
    for (const int number : {active, 1 - active}) {
        if (frameHolds(screen, screen.view(number), x, y)) {
            return number;
        }
    }
    return -1;
}

int entrySlotAtRow(const PaneView& view, int row) {
    // Example: firstRows {0, 2, 3} and row 1 give slot 0, since the second entry starts on row 2.
    if (row < 0 || row >= view.height || row >= view.endRow) {
        return -1;
    }
    const auto& rows = view.firstRows;
    // The last entry whose first row is at or above `row`.
    const auto after = std::upper_bound(rows.begin(), rows.end(), row);
    if (after == rows.begin()) {
        return -1;
    }
    return static_cast<int>(after - rows.begin()) - 1;
}

void moveCursorToSlot(MainScreen& screen, int slot) {
    PaneView& view = screen.activeView();
    filelist::FilePane& pane = *view.pane;
    const PaneContext& context = screen.context();
    const CursorSpot before = cursorSpot(view);
    Redraw redraw = Redraw::kCursorBar;
    if (slot <= maxCursor(view)) {
        pane.cursorOffset = slot;
    } else {
        const std::int32_t target = pane.topIndex + slot;
        // Beyond maxCursor the cursor walks down through cursorDown, scrolling by its rules, and
        // stops if a step leaves it where it was.
        while (pane.cursorIndex() < target) {
            const std::int32_t was = pane.cursorIndex();
            redraw = combined(redraw, cursorDown(context, view));
            if (pane.cursorIndex() == was) {
                break;
            }
        }
    }
    showRedraw(context, view, redraw, before);
}

void scrollPane(MainScreen& screen, PaneView& view, int entries) {
    filelist::FilePane& pane = *view.pane;
    const PaneContext& context = screen.context();
    const bool active = &view == &screen.activeView();
    const std::int32_t cursorEntry = pane.cursorIndex();
    ScreenLockGuard oneFrame(context.layer.screenLock());
    bool moved = false;
    for (int step = 0; step < std::abs(entries); ++step) {
        if (!scrollOneEntry(context, view, entries)) {
            break;
        }
        moved = true;
    }
    if (!moved) {
        return;
    }
    // Entry 20 with topIndex now 18 gives offset 2; scrolled past it, the offset is clamped into
    // the view.
    pane.cursorOffset = std::clamp(cursorEntry - pane.topIndex, 0, maxCursor(view));
    if (active) {
        showCursorBar(context, view, true);
    }
}

}  // namespace quorbel
