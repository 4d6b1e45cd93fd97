// Sorting a pane's list from the Sort menu: the marked entries among the
// places they hold, or, with nothing marked, every file entry while the
// comment lines keep their rows.
#pragma once

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Sorts by `key` (1 date, 2 size, 3 name; negative for descending). The
// list is changed, the marks emptied and the pane drawn again. An empty
// list is left alone.
void sortSelection(OperationContext& context, filelist::FilePane& pane, int key);

}  // namespace quorbel::ops
