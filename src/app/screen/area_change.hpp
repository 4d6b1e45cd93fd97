// Changing the area a pane shows (A, R, [ and ]), after the save-or-abandon
// question, and reading an area into a pane.
#pragma once

#include "app/app.hpp"
#include "app/screen/redraw.hpp"

namespace quorbel {

// Which area the active pane is to show: one chosen from the list, its own
// read again, the one before or the one after (both wrap around).
enum class AreaStep { kChoose, kReread, kPrevious, kNext };

// Reads the area of `step` into the active pane, after the save-or-abandon
// question; kPane when another list was read into it.
[[nodiscard]] Redraw changeAreaOfActivePane(App& app, AreaStep step);

// Reads `areaIndex` into the pane and puts its view at the top.
void showArea(App& app, PaneView& view, std::int32_t areaIndex);

// The orphan adoption in its interactive form on a list just read, for
// AutoAdopt; how many files it adopted.
int adoptAfterReading(App& app, filelist::FileList& list);

}  // namespace quorbel
