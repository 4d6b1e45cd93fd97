/*
 * Carries out the pane commands on any pane view: marks, the column and wrap toggles, and cursor
 * movement and paging. Each command changes the pane's topIndex, cursorOffset, marks or display
 * flags. It then either redraws the whole view, or turns the cursor bar off, moves the cursor and
 * turns the bar on again, so one bar stays lit. Paging and End read bottomIndex, endVisible and
 * firstRows as the last drawPane left them. The MainScreen overloads pass the active view and its
 * context on.
 */
#include "app/commands/pane_commands.hpp"

#include <algorithm>

namespace quorbel {

namespace {

// The entries the last drawing showed, at least one so that paging always
// moves.
int entriesDrawn(const PaneView& view) {
    // bottomIndex is one past the last entry drawn, so top 10 and bottom 30 give 20 entries, the
    // last of which may be cut off at the window's foot.
    return std::max(view.bottomIndex - view.pane->topIndex, 1);
}

bool cursorOnLast(const PaneView& view) {
    return view.pane->cursorIndex() >= view.pane->list.count() - 1;
}

// End step 1: the last page, the cursor on its last entry.
void showLastPage(const PaneContext& context, PaneView& view) {
    view.pane->topIndex = lastPageTop(context, view);
    drawPane(context, view);
    view.pane->cursorOffset = maxCursor(view);
    showCursorBar(context, view, true);
}

}  // namespace

void redrawActive(MainScreen& screen) {
    screen.redrawPane(*screen.activeView().pane);
}

void toggleMark(const PaneContext& context, PaneView& view) {
    filelist::FileList& list = view.pane->list;
    if (list.count() == 0) {
        return;
    }
    const std::int32_t index = view.pane->cursorIndex();
    // marks stays sorted and free of duplicates: lower_bound finds the cursor's index or the place
    // it belongs, so one search decides both whether it is marked and where it goes.
    const auto at = std::lower_bound(list.marks.begin(), list.marks.end(), index);
    const bool marking = at == list.marks.end() || *at != index;
    if (marking) {
        list.marks.insert(at, index);
    } else {
        list.marks.erase(at);
    }
    // The mark goes in column 0 of the entry's first screen row, since a wrapped entry spans
    // several rows.
    const int row = view.firstRows.empty()
                        ? 0
                        : view.firstRows[static_cast<std::size_t>(view.pane->cursorOffset)];
    context.layer.putCharAt(view.window, 0, row, marking ? '*' : ' ');
    showCursorBar(context, view, false);
    cursorDown(context, view);
    showCursorBar(context, view, true);
}

void markAll(const PaneContext& context, PaneView& view) {
    filelist::FileList& list = view.pane->list;
    list.marks.resize(static_cast<std::size_t>(list.count()));
    for (std::int32_t i = 0; i < list.count(); ++i) {
        list.marks[static_cast<std::size_t>(i)] = i;
    }
    redrawView(context, view);
}

void unmarkAll(const PaneContext& context, PaneView& view) {
    view.pane->list.marks.clear();
    redrawView(context, view);
}

void toggleSizeColumn(const PaneContext& context, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    pane.showSize = !pane.showSize;
    redrawView(context, view);
}

void toggleDateColumn(const PaneContext& context, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    pane.showDate = !pane.showDate;
    redrawView(context, view);
}

void toggleWrap(const PaneContext& context, PaneView& view) {
    view.pane->wrap = !view.pane->wrap;
    drawPane(context, view);
    // Wrapping changes how many entries fit, so an offset past the new last reachable entry goes
    // back to the top: cursor on the ninth of ten entries, then wrapped so four fill the window,
    // gives maxCursor 2 and offset 0.
    if (view.pane->cursorOffset > maxCursor(view)) {
        view.pane->cursorOffset = 0;
    }
    showCursorBar(context, view, true);
}

void goHome(const PaneContext& context, PaneView& view) {
    view.pane->topIndex = 0;
    drawPane(context, view);
    view.pane->cursorOffset = 0;
    showCursorBar(context, view, true);
}

void goEnd(const PaneContext& context, PaneView& view) {
    if (view.endVisible == 0) {
        showLastPage(context, view);
    } else if (!cursorOnLast(view)) {
        showCursorBar(context, view, false);
        view.pane->cursorOffset = maxCursor(view);
        showCursorBar(context, view, true);
    }
}

void goUp(const PaneContext& context, PaneView& view) {
    if (view.pane->cursorIndex() == 0) {
        return;
    }
    showCursorBar(context, view, false);
    cursorUp(context, view);
    showCursorBar(context, view, true);
}

void goDown(const PaneContext& context, PaneView& view) {
    if (cursorOnLast(view)) {
        return;
    }
    showCursorBar(context, view, false);
    cursorDown(context, view);
    showCursorBar(context, view, true);
}

void pageUp(const PaneContext& context, PaneView& view) {
    // Steps back one page less one entry, at least one, and stops at 0: top 30 with 20 entries
    // drawn goes to 11, and top 5 goes to 0.
    view.pane->topIndex = std::max(view.pane->topIndex - std::max(entriesDrawn(view) - 1, 1), 0);
    drawPane(context, view);
    view.pane->cursorOffset = 0;
    showCursorBar(context, view, true);
}

void pageDown(const PaneContext& context, PaneView& view) {
    const std::int32_t count = view.pane->list.count();
    const int step = std::max(entriesDrawn(view) - 1, 1);
    // Nothing below the window: the end of the list shows.
    if (view.endVisible != 0 || count == 0) {
        return;
    }
    // bottomIndex + step estimates where the new page ends. With 100 entries, top 10 and bottom 30
    // the step is 19 and 49 < 99, so the top becomes 29. With top 70 and bottom 90, 109 is not
    // below 99, so the last page is shown instead.
    if (view.bottomIndex + step < count - 1) {
        view.pane->topIndex += step;
        view.pane->cursorOffset = 0;
        drawPane(context, view);
        showCursorBar(context, view, true);
    } else {
        showLastPage(context, view);
    }
}

void toggleMark(MainScreen& screen) {
    toggleMark(screen.context(), screen.activeView());
}

void markAll(MainScreen& screen) {
    markAll(screen.context(), screen.activeView());
}

void unmarkAll(MainScreen& screen) {
    unmarkAll(screen.context(), screen.activeView());
}

void toggleSizeColumn(MainScreen& screen) {
    toggleSizeColumn(screen.context(), screen.activeView());
}

void toggleDateColumn(MainScreen& screen) {
    toggleDateColumn(screen.context(), screen.activeView());
}

void toggleWrap(MainScreen& screen) {
    toggleWrap(screen.context(), screen.activeView());
}

void goHome(MainScreen& screen) {
    goHome(screen.context(), screen.activeView());
}

void goEnd(MainScreen& screen) {
    goEnd(screen.context(), screen.activeView());
}

void goUp(MainScreen& screen) {
    goUp(screen.context(), screen.activeView());
}

void goDown(MainScreen& screen) {
    goDown(screen.context(), screen.activeView());
}

void pageUp(MainScreen& screen) {
    pageUp(screen.context(), screen.activeView());
}

void pageDown(MainScreen& screen) {
    pageDown(screen.context(), screen.activeView());
}

}  // namespace quorbel
