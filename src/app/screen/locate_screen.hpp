// Locate: a text looked for in the names and descriptions of every area, in
// area order, read one area after another into the active pane; at each
// match the pane shows the entry at its top and the sysop edits, deletes,
// removes or moves it, goes on, or stops.
#pragma once

#include "app/app.hpp"

namespace quorbel {

void locateText(App& app);

}  // namespace quorbel
