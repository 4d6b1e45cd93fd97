// -allfiles: quorbel.all, a listing of every file of every area with block
// letter headings, counts and totals, less the areas quorbel.exc names.
#pragma once

#include <cstdint>
#include <string>

#include "core/area_record.hpp"
#include "filelist/file_list.hpp"
#include "search/batch_modes.hpp"

namespace quorbel::search {

struct AreaCounts {
    std::uint64_t files = 0;   // file entries, offline ones included
    std::uint64_t kbytes = 0;  // each entry's bytes / 1024, summed
};

AreaCounts countArea(const filelist::FileList& list);

// The bytes an entry's size column stands for; 0 when it shows none.
std::uint64_t entryBytes(const filelist::FileEntry& entry);

// An area's heading: separator, banner, title, counts, separator.
std::string allFilesAreaHeading(const AreaRecord& area, const AreaCounts& counts);

// One entry's lines ('\n' line ends): a comment line as it stands, or the
// file line broken to 79 columns with continuations in column 30.
std::string allFilesEntryBlock(const filelist::FileEntry& entry);
// The unbroken line of a file entry, appended to `line`.
void composeAllFilesLine(std::string& line, const filelist::FileEntry& entry);

}  // namespace quorbel::search
