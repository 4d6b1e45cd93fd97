// Looking into archives: the listing in a scrolling window, and the test
// with its verdict. A kind the library reads is listed and tested in the
// process (the test names the first problem); arj, arc and files no format
// knows go through their type's templates.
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

// Lists the archive of entry `index` of the pane's list and shows the
// first 400 lines: in the process in columns, or with its type's List
// template (through the shell, error output dropped) when the library does
// not read it or ListTemplates prefers the template.
bool showArchiveContents(OperationContext& context, const filelist::FilePane& pane,
                         std::int32_t index);

// Tests the archive with its type's Test template and tells "is valid" or
// "is corrupt!" (also for a tester that cannot start). A file that is no
// archive gets no word.
bool verifyArchive(OperationContext& context, const filelist::FilePane& pane, std::int32_t index);

}  // namespace quorbel::ops
