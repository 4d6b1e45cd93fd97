// Rename: an entry's file gets a new name on disk and in the list. Another
// file is never replaced: an existing name is refused and asked for again.
#pragma once

#include <cstdint>
#include <string>

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Before a wildcard member gets a line of its own: when it is the last
// member of its group, an entry holding the wildcard line (offline, named by
// the pattern) is put after it, as removing that member would leave it.
// Later marks move with their entries.
void keepWildcardLine(filelist::FileList& list, std::int32_t index);

// Asks for the new name of the entry's file at `path` (a host path) and
// renames it in the same directory. A file that is not there (an offline
// entry) changes only its entry. The entry takes the new name (keeping the
// directory its name had) and, when the file is found, its date, size and
// read-only state; a wildcard member becomes a line of its own (the last
// member of its group leaves the wildcard line after it). kYes when the
// entry changed; kNo after an empty answer ("rename aborted"), a refused
// rename, or for a comment, which names no file.
enum class [[nodiscard]] Renamed{kNo, kYes};
Renamed renameEntryFile(OperationContext& context, filelist::FilePane& pane, std::int32_t index,
                        const std::string& path);

// rEname: each entry of the selection (the marks, else the cursor entry) in
// list order; the list is changed when any entry was. The marks are emptied
// and the pane drawn again.
void renameMarked(OperationContext& context, filelist::FilePane& pane);

}  // namespace quorbel::ops
