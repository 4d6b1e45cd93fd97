// DupeCheckContent: whether the files of one duplicate name are one upload
// or several. Within each group of equal names only files of equal size are
// read (each file once, for a digest); equal digests are confirmed byte by
// byte.
#pragma once

#include <vector>

#include "core/app_config.hpp"
#include "filelist/file_list.hpp"

namespace quorbel::search {

enum class ContentMatch : char {
    kIdentical = '=',  // another file of the group holds the same bytes
    kDifferent = '#',  // no other file of the group does
    kUnknown = '?',    // the file is missing or cannot be read
};

// One finding per duplicate, in list order. The list is the one
// addFileInformation gave: ordered by name key, names with full paths.
std::vector<ContentMatch> compareContents(const filelist::FileList& duplicates,
                                          const AppConfig& config);

}  // namespace quorbel::search
