// The main loop's commands on the active pane that need nothing but the
// pane and its view: moving the cursor, paging, marks and the display
// toggles. Each leaves the cursor bar shown.
#pragma once

#include "app/screen/main_screen.hpp"

namespace quorbel {

void toggleMark(MainScreen& screen);
void markAll(MainScreen& screen);
void unmarkAll(MainScreen& screen);
void toggleSizeColumn(MainScreen& screen);
void toggleDateColumn(MainScreen& screen);
void toggleWrap(MainScreen& screen);
void goHome(MainScreen& screen);
void goEnd(MainScreen& screen);
void goUp(MainScreen& screen);
void goDown(MainScreen& screen);
void pageUp(MainScreen& screen);
void pageDown(MainScreen& screen);

// drawPane, cursorOffset kept within maxCursor, and the cursor bar.
void redrawActive(MainScreen& screen);

// The same commands on any pane view with its cursor bar (the duplicate
// review's list too).
void toggleMark(const PaneContext& context, PaneView& view);
void markAll(const PaneContext& context, PaneView& view);
void unmarkAll(const PaneContext& context, PaneView& view);
void toggleSizeColumn(const PaneContext& context, PaneView& view);
void toggleDateColumn(const PaneContext& context, PaneView& view);
void toggleWrap(const PaneContext& context, PaneView& view);
void goHome(const PaneContext& context, PaneView& view);
void goEnd(const PaneContext& context, PaneView& view);
void goUp(const PaneContext& context, PaneView& view);
void goDown(const PaneContext& context, PaneView& view);
void pageUp(const PaneContext& context, PaneView& view);
void pageDown(const PaneContext& context, PaneView& view);

}  // namespace quorbel
