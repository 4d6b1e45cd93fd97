// Alt-I and the Description menu's Use FILE_ID: the selection's archives
// give their FILE_ID.DIZ or DESC.SDI as the entries' descriptions.
#pragma once

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Each entry of the selection, from the last to the first; an entry whose
// archive gives no description keeps its own. The list counts as changed
// where a description came, or in any case with `changedInAnyCase` (Alt-I).
// The screen says what runs; Esc ends the archiver and the operation, and
// the entries not yet done stay as they were.
void importMarked(OperationContext& context, filelist::FilePane& pane, bool changedInAnyCase);

}  // namespace quorbel::ops
