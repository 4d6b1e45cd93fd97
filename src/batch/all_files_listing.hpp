// -allfiles: quorbel.all, a listing of every file of every area with block
// letter headings, counts and totals, less the areas quorbel.exc names.
#pragma once

#include <cstdint>
#include <string>

#include "batch/batch_context.hpp"
#include "core/area_record.hpp"
#include "core/text/line_encoding.hpp"
#include "filelist/listed_area.hpp"

namespace quorbel::batch {

// Writes quorbel.all in the current directory.
void writeAllFilesListing(BatchContext& context);

struct AreaCounts {
    std::uint64_t files = 0;   // file entries, offline ones included
    std::uint64_t kbytes = 0;  // each entry's bytes / 1024, summed
};

AreaCounts countArea(const filelist::ListedArea& area);

// An area's heading: separator, banner, title, counts, separator.
std::string allFilesAreaHeading(const AreaRecord& area, const AreaCounts& counts);

// The unbroken line of a file entry, appended to `line`; the listing breaks
// it to 79 columns with continuations in column 30.
// The name and description are put in the listing's encoding.
void composeAllFilesLine(std::string& line, const filelist::ListedEntry& entry, bool americanDate,
                         text::Encoding listing = text::Encoding::kCp437);

}  // namespace quorbel::batch
