// Moving entries to another area: each file goes to the target area's
// download directory, its line is appended at once to the target files.bbs,
// and a pane that shows the target area gets the entry too. The order of the
// steps keeps everything where it was when a step fails, and keeps every
// file's line in its directory's list when the run is killed between two
// steps: the target list is backed up and opened, the overwrite question
// asked, the line appended and synced, and only then does the file move (a
// file that then fails to move takes its line back out).
#pragma once

#include <cstdint>
#include <string>

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// The line an entry gets in the target list, lines parted by '\n' and no
// final line end: the final component of its name filled out to 13
// characters (one blank after a longer one) and its description; a
// comment's line as it is.
std::string movedEntryLine(const filelist::FileEntry& entry);

// Moves the file from `source` to `destination` (host paths), asking before
// a file there is replaced. kYes when the file is at the destination or
// there was nothing to move; kNo when the move failed or the sysop declined.
enum class [[nodiscard]] Moved{kNo, kYes};
Moved moveFile(OperationContext& context, const std::string& source,
               const std::string& destination);

// Moves one entry of the pane to the target area. kYes when it has gone
// there (the caller takes it out of the list), kNo when it stays.
Moved moveEntryToArea(OperationContext& context, filelist::FilePane& pane, std::int32_t targetArea,
                      std::int32_t index);

// M: confirms the selection, asks for the target area and moves each
// confirmed entry, in list order; the moved ones leave the pane's list.
void moveMarked(OperationContext& context, filelist::FilePane& pane);

}  // namespace quorbel::ops
