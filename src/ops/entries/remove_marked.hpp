// Remove: the confirmed selection's entries leave the list; their files
// stay on disk.
#pragma once

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Confirms the selection, then takes each confirmed entry out of the list,
// from the last mark to the first. The list is changed, the marks emptied
// and the pane drawn again with the cursor on an entry. Nothing happens when
// the confirmation is cancelled.
void removeMarked(OperationContext& context, filelist::FilePane& pane);

}  // namespace quorbel::ops
