// The duplicate search: the lists of the chosen areas combined into one,
// ordered by name, and only the files whose name occurs more than once kept,
// each with its full path and what the disk says of it. The batch duplicate
// listing reads lean records (keepListedDuplicates); the review screen works
// on the pane's entries (keepDuplicates).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_list.hpp"
#include "filelist/listed_area.hpp"
#include "ops/programs/background_jobs.hpp"

namespace quorbel::search {

struct DuplicateRules {
    bool ignoreExtension = true;  // DupIgnoreExtension
    bool ignoreSameArea = true;   // DupeIgnoreSameArea
};

DuplicateRules duplicateRules(const AppConfig& config);

// The final component of the name up to its first blank, without its last
// extension when extensions are ignored, folded to small letters.
std::string nameKey(const filelist::FileEntry& entry, bool ignoreExtension);

// The file entries of the searched areas, one block per area read, so that
// a BBS of a million entries is held without copies or spare room.
using CombinedEntries = std::vector<std::vector<filelist::FileEntry>>;

// Asked before each area is read, with how many were read and which one
// comes next; false stops the reading there (the sysop pressed Esc).
using ReadingGoesOn = std::function<bool(std::size_t read, std::int32_t next)>;

// Reads each area (without directory information) and adds its file entries
// to `combined` with the wildcard pattern dropped. Comment lines are left
// out: they are never duplicates. False when `goesOn` stopped it.
bool combineAreas(CombinedEntries& combined, const std::vector<std::int32_t>& areaIndexes,
                  const AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                  const ReadingGoesOn& goesOn = {});

// Orders the entries by name key (then by name, then by the order they were
// read in) and keeps only those whose key occurs more than once; comment
// entries never stay. With `ignoreSameArea`, a run of equal keys whose
// members are all in one area is dropped; a run that reaches into two areas
// stays whole, whatever the order of its members. Returns the
// duplicates in order; `combined` is used up.
filelist::FileList keepDuplicates(CombinedEntries&& combined, const DuplicateRules& rules);

// The areas as the batch listing and the review screen read them: each
// one's lean records.
struct AreaListing {
    std::int32_t areaIndex = 0;
    std::unique_ptr<filelist::ListedArea> area;
};
using AreaListings = std::vector<AreaListing>;

// Reads each area's lean records (without directory information) into
// `listed`, in the order given, two areas at a time: the calling thread
// and a reader thread of `jobs`, each reporting through `messages`.
// `goesOn` is asked on the calling thread only, before each area it takes;
// false stops the reading there, and then so does this (false).
bool readAreaListings(AreaListings& listed, const std::vector<std::int32_t>& areaIndexes,
                      const AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                      ops::BackgroundJobs& jobs, const ReadingGoesOn& goesOn = {});

// keepDuplicates over lean records; the duplicates come out as entries of
// the review screen's kind (offline, no directory information yet), the
// same as keepDuplicates gives for the same areas.
filelist::FileList keepListedDuplicates(AreaListings&& listed, const DuplicateRules& rules);

// Gives every entry its full path and the date, size and read-only state of
// its file, or shows it offline.
void addFileInformation(filelist::FileList& duplicates, const AreaTable& areas,
                        const AppConfig& config);

}  // namespace quorbel::search
