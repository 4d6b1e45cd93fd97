/*
 * The pane commands as functions of the pane and its view: each moves topIndex and cursorOffset or
 * changes marks and display flags, and returns the Redraw it leaves. Commands that change what
 * fits call layOut first, so maxCursor, endVisible and bottomIndex describe the new layout before
 * the cursor is clamped.
 */
#include "app/screen/pane_moves.hpp"

#include <algorithm>

namespace quorbel {

namespace {

// The entries the last drawing showed, at least one so that paging always
// moves.
int entriesDrawn(const PaneView& view) {
    return std::max(view.bottomIndex - view.pane->topIndex, 1);
}

// Also true on an empty list, where count() - 1 is -1.
bool cursorOnLast(const PaneView& view) {
    return view.pane->cursorIndex() >= view.pane->list.count() - 1;
}

// End step 1: the last page, the cursor on its last entry.
Redraw showLastPage(const PaneContext& context, PaneView& view) {
    view.pane->topIndex = lastPageTop(context, view);
    layOut(context, view);
    view.pane->cursorOffset = maxCursor(view);
    return Redraw::kPane;
}

}  // namespace

Redraw cursorUp(const PaneContext& context, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    if (pane.cursorOffset > 0) {
        --pane.cursorOffset;
        return Redraw::kCursorBar;
    }
    // On the top row the view scrolls one entry up and the cursor stays on row 0, now on the entry
    // above.
    if (pane.topIndex == 0) {
        return Redraw::kNothing;
    }
    --pane.topIndex;
    layOut(context, view);
    return Redraw::kPane;
}

Redraw cursorDown(const PaneContext& context, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    const int most = maxCursor(view);
    // With the list's end already in view the view never scrolls; the bar moves within it, and
    // kCursorBar comes back even when it stays put.
    if (view.endVisible != 0) {
        if (pane.cursorOffset < most && pane.cursorIndex() < pane.list.count() - 1) {
            ++pane.cursorOffset;
        }
        return Redraw::kCursorBar;
    }
    if (pane.cursorOffset < most) {
        ++pane.cursorOffset;
        return Redraw::kCursorBar;
    }
    // The top entry leaves; the cursor stays on its row, on the next entry.
    ++pane.topIndex;
    layOut(context, view);
    // The view laid out again may hold fewer entries than before, so the offset is clamped.
    pane.cursorOffset = std::min(pane.cursorOffset, maxCursor(view));
    return Redraw::kPane;
}

Redraw toggleMark(const PaneContext& context, PaneView& view) {
    filelist::FileList& list = view.pane->list;
    if (list.count() == 0) {
        return Redraw::kNothing;
    }
    const std::int32_t index = view.pane->cursorIndex();
    // marks stays sorted and free of duplicates: lower_bound finds the index's place, where it is
    // inserted if absent and erased if present.
    const auto at = std::lower_bound(list.marks.begin(), list.marks.end(), index);
    if (at == list.marks.end() || *at != index) {
        list.marks.insert(at, index);
    } else {
        list.marks.erase(at);
    }
    // The bar leaving the entry writes its mark again.
    return cursorDown(context, view);
}

Redraw markAll(const PaneContext&, PaneView& view) {
    filelist::FileList& list = view.pane->list;
    list.marks.resize(static_cast<std::size_t>(list.count()));
    for (std::int32_t i = 0; i < list.count(); ++i) {
        list.marks[static_cast<std::size_t>(i)] = i;
    }
    return Redraw::kPane;
}

Redraw unmarkAll(const PaneContext&, PaneView& view) {
    view.pane->list.marks.clear();
    return Redraw::kPane;
}

Redraw toggleSizeColumn(const PaneContext&, PaneView& view) {
    view.pane->showSize = !view.pane->showSize;
    return Redraw::kPane;
}

Redraw toggleDateColumn(const PaneContext&, PaneView& view) {
    view.pane->showDate = !view.pane->showDate;
    return Redraw::kPane;
}

Redraw toggleWrap(const PaneContext& context, PaneView& view) {
    view.pane->wrap = !view.pane->wrap;
    // Wrapping changes how many rows each entry takes, so the view is laid out again before the
    // cursor is checked.
    layOut(context, view);
    if (view.pane->cursorOffset > maxCursor(view)) {
        view.pane->cursorOffset = 0;
    }
    return Redraw::kPane;
}

Redraw goHome(const PaneContext&, PaneView& view) {
    view.pane->topIndex = 0;
    view.pane->cursorOffset = 0;
    return Redraw::kPane;
}

Redraw goEnd(const PaneContext& context, PaneView& view) {
    // Away from the end the first press shows the last page; with the end in view it moves the bar
    // to the last shown entry.
    if (view.endVisible == 0) {
        return showLastPage(context, view);
    }
    if (cursorOnLast(view)) {
        return Redraw::kNothing;
    }
    view.pane->cursorOffset = maxCursor(view);
    return Redraw::kCursorBar;
}

Redraw goUp(const PaneContext& context, PaneView& view) {
    if (view.pane->cursorIndex() == 0) {
        return Redraw::kNothing;
    }
    return cursorUp(context, view);
}

Redraw goDown(const PaneContext& context, PaneView& view) {
    if (cursorOnLast(view)) {
        return Redraw::kNothing;
    }
    return cursorDown(context, view);
}

Redraw pageUp(const PaneContext&, PaneView& view) {
    // Example: topIndex 30 and bottomIndex 45 give a step of 14, so the view starts at 16.
    view.pane->topIndex = std::max(view.pane->topIndex - std::max(entriesDrawn(view) - 1, 1), 0);
    view.pane->cursorOffset = 0;
    return Redraw::kPane;
}

Redraw pageDown(const PaneContext& context, PaneView& view) {
    const std::int32_t count = view.pane->list.count();
    const int step = std::max(entriesDrawn(view) - 1, 1);
    // Nothing below the window: the end of the list shows.
    if (view.endVisible != 0 || count == 0) {
        return Redraw::kNothing;
    }
    // With count 100 and that view, 45 + 14 < 99 moves topIndex to 44; nearer the end the last
    // page is shown instead.
    if (view.bottomIndex + step < count - 1) {
        view.pane->topIndex += step;
        view.pane->cursorOffset = 0;
        return Redraw::kPane;
    }
    return showLastPage(context, view);
}

void press(const PaneContext& context, PaneView& view, PaneCommand command) {
    // Taken before the command changes the pane, so showRedraw learns where the cursor stood.
    const CursorSpot before = cursorSpot(view);
    showRedraw(context, view, command(context, view), before);
}

void press(MainScreen& screen, PaneCommand command) {
    press(screen.context(), screen.activeView(), command);
}

}  // namespace quorbel
