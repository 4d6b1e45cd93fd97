// -dupelist: quorbel.dup, the files that occur more than once across the
// BBS, one block per copy with the area it lies in.
#pragma once

#include <string>

#include "batch/batch_context.hpp"
#include "core/area_record.hpp"
#include "core/text/line_encoding.hpp"
#include "filelist/file_entry.hpp"

namespace quorbel::batch {

// Searches all areas for duplicates and writes quorbel.dup in the current
// directory.
void writeDuplicateListing(BatchContext& context);

// The title block and the column heading.
std::string duplicateListingHeading();

// One duplicate's lines ('\n' line ends): area name (filled to 5), file name,
// date, size and description, broken to 79 columns with continuations in
// column 34. A content mark (DupeCheckContent) follows the size.
// The texts are put in the listing's encoding.
std::string duplicateEntryBlock(const filelist::FileEntry& entry, const AreaRecord& area,
                                char contentMark = 0,
                                text::Encoding listing = text::Encoding::kCp437);
// The unbroken line of a duplicate, appended to `line`.
void composeDuplicateLine(std::string& line, const filelist::FileEntry& entry,
                          const AreaRecord& area, char contentMark = 0,
                          text::Encoding listing = text::Encoding::kCp437);

}  // namespace quorbel::batch
