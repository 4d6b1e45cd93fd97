/*
 * Matches entries against folded search text, and names an entry by its name, its description and
 * how many earlier entries say the same. That lets the entry be found again in a list that has
 * been read anew.
 */
#include "search/locate_match.hpp"

#include <algorithm>

#include "core/text/case_folding.hpp"

namespace quorbel::search {

namespace {

bool holds(std::string_view text, std::string_view folded) {
    return text::holdsFolded(text, folded);
}

bool says(const filelist::FileEntry& entry, const EntryPlace& place) {
    return entry.name == place.name && entry.description.str() == place.description;
}

}  // namespace

bool entryMatches(const filelist::FileEntry& entry, std::string_view folded) {
    return holds(entry.name, folded) || holds(entry.description.str(), folded);
}

EntryPlace placeOf(const filelist::FileList& list, std::int32_t index) {
    const filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
    EntryPlace place{entry.name, entry.description.str(), 0};
    // For entries A, B, A, index 2 gives occurrence 1.
    for (std::int32_t i = 0; i < index; ++i) {
        if (says(list.entries[static_cast<std::size_t>(i)], place)) {
            ++place.occurrence;
        }
    }
    return place;
}

std::int32_t findPlace(const filelist::FileList& list, const EntryPlace& place) {
    std::int32_t seen = 0;
    for (std::int32_t i = 0; i < list.count(); ++i) {
        // Returns the entry after `occurrence` earlier matches, so fewer matches than that give
        // -1.
        if (says(list.entries[static_cast<std::size_t>(i)], place) && seen++ == place.occurrence) {
            return i;
        }
    }
    return -1;
}

}  // namespace quorbel::search
