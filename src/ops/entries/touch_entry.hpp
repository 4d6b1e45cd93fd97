// Touch: an entry's file gets the current time as its date, and the entry
// shows the new date. files.bbs holds no dates, so the list stays unchanged.
#pragma once

#include <cstdint>

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Touches the file of entry `index` (-1: the cursor entry). When the file is
// there, the entry takes its date (in the reader's form, so that it sorts
// and shows like every other date) and size. A missing file changes nothing
// and is not reported; a file whose time cannot be set is named.
void touchEntry(OperationContext& context, filelist::FilePane& pane, std::int32_t index);

// Touch File: each entry of the selection (the marks, else the cursor
// entry); then the marks are emptied and the pane drawn again.
void touchMarked(OperationContext& context, filelist::FilePane& pane);

}  // namespace quorbel::ops
