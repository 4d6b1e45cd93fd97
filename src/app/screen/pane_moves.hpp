// The moves of a pane view that need nothing but the pane and its view:
// moving the cursor, paging, marks and the display toggles. Each changes
// the pane's state and says what must be drawn again; nothing draws.
#pragma once

#include "app/screen/main_screen.hpp"
#include "app/screen/redraw.hpp"

namespace quorbel {

// Move the cursor one entry, scrolling the view by one entry at an edge,
// and say what must be drawn again; nothing draws yet. cursorUp gives
// kNothing when the cursor was on the first entry already.
[[nodiscard]] Redraw cursorUp(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw cursorDown(const PaneContext& context, PaneView& view);

using PaneCommand = Redraw (*)(const PaneContext& context, PaneView& view);

[[nodiscard]] Redraw toggleMark(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw markAll(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw unmarkAll(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw toggleSizeColumn(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw toggleDateColumn(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw toggleWrap(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw goHome(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw goEnd(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw goUp(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw goDown(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw pageUp(const PaneContext& context, PaneView& view);
[[nodiscard]] Redraw pageDown(const PaneContext& context, PaneView& view);

// Runs a pane command on a view of its own (the duplicate review's list)
// and draws what it leaves at once, with the cursor bar.
void press(const PaneContext& context, PaneView& view, PaneCommand command);

// The same on the main screen's active pane, drawn at once: for callers
// outside the main loop, such as a benchmark.
void press(MainScreen& screen, PaneCommand command);

}  // namespace quorbel
