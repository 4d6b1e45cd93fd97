// What Locate looks for in an entry, and how it finds the entry it showed
// again once the list has been read anew.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filelist/file_list.hpp"

namespace quorbel::search {

// True when the entry's name, or else its description, holds `folded` (the
// search text folded by text::foldedForSearch), case ignored in both
// encodings. Nothing is changed.
bool entryMatches(const filelist::FileEntry& entry, std::string_view folded);

// An entry by what it says: its name, its description, and how many earlier
// entries of the list say the same.
struct EntryPlace {
    std::string name;
    std::string description;
    std::int32_t occurrence = 0;
};

EntryPlace placeOf(const filelist::FileList& list, std::int32_t index);

// The entry at `place` in `list`, or -1.
std::int32_t findPlace(const filelist::FileList& list, const EntryPlace& place);

}  // namespace quorbel::search
