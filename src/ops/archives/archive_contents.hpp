// Looking into archives: the listing in a scrolling window, and the test
// with the archiver's verdict.
#pragma once

#include <cstdint>

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Both show what runs ("Listing FOO.ZIP ...", "Testing FOO.ZIP ...") while
// the archiver runs, and Esc ends it early. A program ended before it
// finished (Esc, ProgramTimeout) gave no verdict, and the sysop is told it
// was stopped. Both return false when the sysop pressed Esc: the operation
// goes no further.

// Lists the archive of entry `index` of the pane's list with its type's
// List template (through the shell, error output dropped) and shows the
// first 400 lines.
bool showArchiveContents(OperationContext& context, const filelist::FilePane& pane,
                         std::int32_t index);

// Tests the archive with its type's Test template and tells "is valid" or
// "is corrupt!" (also for a tester that cannot start). A file that is no
// archive gets no word.
bool verifyArchive(OperationContext& context, const filelist::FilePane& pane, std::int32_t index);

}  // namespace quorbel::ops
