// The selection of a pane confirmed before it is deleted or moved: the
// marked entries (or the cursor entry) shown in the selected-files dialog;
// what the sysop keeps becomes the pane's marks.
#pragma once

#include <cstdint>
#include <string>

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// " AREA5" (the entry's area name cut or filled to five characters), the
// final component of the name with its fill, the date, a blank, the size,
// and " Offline" or " Read Only" where that holds.
std::string formatSelectedLine(const filelist::FileList& list, std::int32_t index,
                               const AreaTable& areas);

// Shows the dialog. After Enter (or when every line was dropped) the lines
// left become the pane's marks and the pane is drawn again; after Esc the
// marks stay as they were. The number of entries kept: 0 means the
// operation must not run.
int confirmSelection(OperationContext& context, filelist::FilePane& pane);

}  // namespace quorbel::ops
