// Reposition: the marked entries, in their order, move to stand just before
// the cursor entry. It is how the sysop arranges the order of a files.bbs.
#pragma once

#include "core/message_boxes.hpp"
#include "filelist/file_pane.hpp"

namespace quorbel::ops {

// Refused with a message when nothing is marked or the cursor entry is
// marked. Otherwise the entries move, the list is changed and the marks are
// emptied; true then. The caller draws the pane again.
bool repositionMarked(filelist::FilePane& pane, MessageBoxes& messages);

}  // namespace quorbel::ops
