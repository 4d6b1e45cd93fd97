// Before a changed list is replaced, and at the end, the sysop saves it or
// knowingly abandons its changes.
#pragma once

#include "app/app.hpp"

namespace quorbel {

// True when the caller may go on (the list was saved, or its changes
// abandoned, or it was not changed); false after Esc or a failed save. Then
// the list keeps counting as changed, so it is asked about again before it
// is replaced or the program ends. At the end (`exiting`) Esc abandons, as
// the box there offers no way back.
bool saveOrAbandon(App& app, filelist::FilePane& pane, bool exiting);

// Saves the pane's list (merging it with the file when that was rewritten
// meanwhile, asking about conflicts in a box). An unchanged other pane on
// the same area then shows the list as written; a changed one keeps its
// own list as read, so that its save merges too. True when written.
bool savePane(App& app, filelist::FilePane& pane);

}  // namespace quorbel
