// The duplicate search ("dupe searcH" in the File menu), pass by pass, with
// its status box and the review screen after each pass that finds any.
#pragma once

#include "app/app.hpp"

namespace quorbel {

// With DupeSearchStyle 0 one pass over the areas the sysop chooses; otherwise
// one pass for each other area, pairing it with the active pane's area.
void runDuplicateSearch(App& app);

}  // namespace quorbel
