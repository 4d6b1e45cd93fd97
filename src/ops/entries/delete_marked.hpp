// Delete: the confirmed selection's files are deleted and their entries
// taken out of the list.
#pragma once

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Confirms the selection, then, from the last mark to the first, deletes
// the entry's file and removes the entry. A file that cannot be deleted and
// is still there is reported by name, and its entry stays. A comment or an
// entry whose file is missing only loses its line. The marks are emptied
// and the pane drawn again.
void deleteMarked(OperationContext& context, filelist::FilePane& pane);

// Deletes the file of one entry (of the area its areaIndex names). False
// when the file is still there, which the sysop is told by name: then the
// entry must stay, or the list would lose the description of a file it has.
bool deleteListedFile(OperationContext& context, const filelist::FileEntry& entry);

}  // namespace quorbel::ops
