// Sorting entries of a file list by name, date or size, ascending or
// descending, over a set of entry slots the caller chooses: the records in
// the slots are rearranged, so entries outside the set (comment lines, for
// example) keep their places.
#pragma once

#include <functional>
#include <span>

#include "filelist/file_entry.hpp"

namespace quorbel::filelist {

// Sort keys; the negative of a key sorts by it descending.
inline constexpr int kSortByDate = 1;
inline constexpr int kSortBySize = 2;
inline constexpr int kSortByName = 3;

// True when entry a may stand before entry b in the order of `key`.
// By name: the final components with their fill, A-Z folded to a-z, as
// unsigned bytes. By size: the number in sizeText (none counts 0). By date:
// offline entries first, then by the whole year (two digits: 80 to 99 are
// 1980 to 1999, 00 to 79 are 2000 to 2079), then month and day.
bool entryInOrder(const FileEntry& a, const FileEntry& b, int key, bool americanDate);

// Sorts the records the slots point to so that slot k receives the k-th
// entry of the order. Entries with equal keys keep the order of their slots.
// `beforeMoving`, when given, runs once after the order is known and before
// any record is moved (the caller waits there for a re-archive thread that
// is changing the list).
void sortEntries(std::span<FileEntry* const> slots, int key, bool americanDate,
                 const std::function<void()>& beforeMoving = {});

}  // namespace quorbel::filelist
