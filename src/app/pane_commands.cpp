/*
 * Carries out the pane commands directly on the screen's active view and its context. Every
 * command ends with one cursor bar lit: it either redraws the pane and then lights the bar, or
 * turns the bar off, moves the cursor and lights it again. Paging and End read bottomIndex,
 * endVisible and firstRows as the last drawPane left them.
 */
#include "app/pane_commands.hpp"

#include <algorithm>

namespace quorbel {

namespace {

// The entries the last drawing showed, at least one so that paging always
// moves.
int entriesDrawn(const PaneView& view) {
    return std::max(view.bottomIndex - view.pane->topIndex, 1);
}

bool cursorOnLast(const PaneView& view) {
    return view.pane->cursorIndex() >= view.pane->list.count() - 1;
}

// Lights or clears the active view's bar at its current cursorOffset; callers clear it before
// changing the offset so the old row loses its highlight.
void bar(MainScreen& screen, bool on) {
    showCursorBar(screen.context(), screen.activeView(), on);
}

// End step 1: the last page, the cursor on its last entry.
void showLastPage(MainScreen& screen) {
    PaneView& view = screen.activeView();
    view.pane->topIndex = lastPageTop(screen.context(), view);
    drawPane(screen.context(), view);
    // lastPageTop leaves the page short of full, so maxCursor reaches the list's last entry,
    // unless that entry alone fills the window.
    view.pane->cursorOffset = maxCursor(view);
    bar(screen, true);
}

}  // namespace

void redrawActive(MainScreen& screen) {
    screen.redrawPane(*screen.activeView().pane);
}

void toggleMark(MainScreen& screen) {
    PaneView& view = screen.activeView();
    filelist::FileList& list = view.pane->list;
    if (list.count() == 0) {
        return;
    }
    const std::int32_t index = view.pane->cursorIndex();
    const auto at = std::lower_bound(list.marks.begin(), list.marks.end(), index);
    const bool marking = at == list.marks.end() || *at != index;
    if (marking) {
        // Inserting at the lower_bound position keeps marks sorted and free of duplicates.
        list.marks.insert(at, index);
    } else {
        list.marks.erase(at);
    }
    const int row = view.firstRows.empty()
                        ? 0
                        : view.firstRows[static_cast<std::size_t>(view.pane->cursorOffset)];
    screen.context().layer.putCharAt(view.window, 0, row, marking ? '*' : ' ');
    bar(screen, false);
    cursorDown(screen.context(), view);
    bar(screen, true);
}

void markAll(MainScreen& screen) {
    filelist::FileList& list = screen.activeView().pane->list;
    // Resizing and then overwriting drops any earlier marks and leaves 0..count-1 in order.
    list.marks.resize(static_cast<std::size_t>(list.count()));
    for (std::int32_t i = 0; i < list.count(); ++i) {
        list.marks[static_cast<std::size_t>(i)] = i;
    }
    redrawActive(screen);
}

void unmarkAll(MainScreen& screen) {
    screen.activeView().pane->list.marks.clear();
    redrawActive(screen);
}

void toggleSizeColumn(MainScreen& screen) {
    filelist::FilePane& pane = *screen.activeView().pane;
    pane.showSize = !pane.showSize;
    redrawActive(screen);
}

void toggleDateColumn(MainScreen& screen) {
    filelist::FilePane& pane = *screen.activeView().pane;
    pane.showDate = !pane.showDate;
    redrawActive(screen);
}

void toggleWrap(MainScreen& screen) {
    PaneView& view = screen.activeView();
    view.pane->wrap = !view.pane->wrap;
    drawPane(screen.context(), view);
    if (view.pane->cursorOffset > maxCursor(view)) {
        view.pane->cursorOffset = 0;
    }
    bar(screen, true);
}

void goHome(MainScreen& screen) {
    PaneView& view = screen.activeView();
    view.pane->topIndex = 0;
    drawPane(screen.context(), view);
    view.pane->cursorOffset = 0;
    bar(screen, true);
}

void goEnd(MainScreen& screen) {
    PaneView& view = screen.activeView();
    // With endVisible 0 the window is full and the list's end may lie below it, so the last page
    // is drawn; otherwise only the bar moves to the last entry drawn.
    if (view.endVisible == 0) {
        showLastPage(screen);
    } else if (!cursorOnLast(view)) {
        bar(screen, false);
        view.pane->cursorOffset = maxCursor(view);
        bar(screen, true);
    }
}

void goUp(MainScreen& screen) {
    PaneView& view = screen.activeView();
    if (view.pane->cursorIndex() == 0) {
        return;
    }
    bar(screen, false);
    cursorUp(screen.context(), view);
    bar(screen, true);
}

void goDown(MainScreen& screen) {
    PaneView& view = screen.activeView();
    if (cursorOnLast(view)) {
        return;
    }
    bar(screen, false);
    cursorDown(screen.context(), view);
    bar(screen, true);
}

void pageUp(MainScreen& screen) {
    PaneView& view = screen.activeView();
    // For example, top 30 with 20 entries drawn steps back 19 to 11.
    view.pane->topIndex = std::max(view.pane->topIndex - std::max(entriesDrawn(view) - 1, 1), 0);
    drawPane(screen.context(), view);
    view.pane->cursorOffset = 0;
    bar(screen, true);
}

void pageDown(MainScreen& screen) {
    PaneView& view = screen.activeView();
    const std::int32_t count = view.pane->list.count();
    const int step = std::max(entriesDrawn(view) - 1, 1);
    // Nothing below the window: the end of the list shows.
    if (view.endVisible != 0 || count == 0) {
        return;
    }
    // When scrolling by the step would come close to the list's last entry, the last page is drawn
    // instead, so that the page ends with the list's last entry.
    if (view.bottomIndex + step < count - 1) {
        view.pane->topIndex += step;
        view.pane->cursorOffset = 0;
        drawPane(screen.context(), view);
        bar(screen, true);
    } else {
        showLastPage(screen);
    }
}

}  // namespace quorbel
