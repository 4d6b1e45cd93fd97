// The panes under the mouse: which pane lies at a cell of the screen, which
// entry at a row of a pane, and the two things the pointer does to a pane:
// put its cursor on an entry, and scroll it by entries.
#pragma once

#include "app/screen/main_screen.hpp"

namespace quorbel {

// The number (0 or 1) of the pane whose window, frame included, lies at
// screen cell (x, y); where the panes overlap, the active one, which lies on
// top. -1 for none.
int paneAt(MainScreen& screen, int x, int y);

// The slot (counted from topIndex) of the entry the last drawing put on
// window row `row` of the view, or -1 for a row outside the window, below
// the end of the list, or of an empty list.
int entrySlotAtRow(const PaneView& view, int row);

// Puts the active pane's cursor on the entry of that slot; the entry cut
// off at the bottom is scrolled into the window as Down would.
void moveCursorToSlot(MainScreen& screen, int slot);

// Scrolls the pane's view by `entries` (down when positive), no further
// than its first entry or the end of the list coming into sight. The cursor
// stays on its entry while that is in sight, else on the nearest entry
// that is; the active pane keeps its cursor bar.
void scrollPane(MainScreen& screen, PaneView& view, int entries);

}  // namespace quorbel
