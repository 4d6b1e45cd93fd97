// Changing the area a pane shows (A, R, [ and ]): refused while a
// re-archive job works on the pane, after the save-or-abandon question.
#pragma once

#include "app/app.hpp"
#include "app/commands/commands.hpp"

namespace quorbel {

// kSelectArea, kRereadArea, kPreviousArea or kNextArea on the active pane.
void changeArea(App& app, Command command);

// Reads `areaIndex` into the pane and puts its view at the top.
void showArea(App& app, PaneView& view, std::int32_t areaIndex);

}  // namespace quorbel
