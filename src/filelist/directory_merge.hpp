// Merging what an area's directory says into its freshly read list: date,
// size and read-only state of every listed file that is there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "filelist/file_list.hpp"
#include "platform/files/file_system.hpp"

namespace quorbel::filelist {

// The normal files of an area's download directory, listed at most once per
// read and shared by its wildcard lines and the merge.
class DirectoryListing {
  public:
    const std::vector<platform::FoundFile>& files(const AreaRecord& area, const AppConfig& config);

    // The files whose names match a wildcard pattern without regard to case.
    // Unless the files were listed before, only the matching files are
    // looked at, so a list read without file information does not cost a
    // look at every file of the directory.
    std::vector<platform::FoundFile> matching(std::string_view pattern, const AreaRecord& area,
                                              const AppConfig& config);

  private:
    void listNames(const AreaRecord& area, const AppConfig& config);

    bool listed_ = false;
    std::vector<platform::FoundFile> files_;
    bool namesListed_ = false;
    std::string directory_;  // the download directory on this file system
    // The names in name order without regard to case: a pattern that begins
    // with plain characters looks at the names that begin with them only.
    std::vector<std::string> names_;
    // When the directory was listed with every file's details first: the
    // file of each of names_, so that a match needs no look of its own.
    std::vector<std::uint32_t> listedFiles_;
};

// The date column of a found file: its last-write date unless that year is
// unset (1980), then its creation date.
std::string foundDateText(const platform::FoundFile& found, bool americanDate);

// Fills an entry from what the file system reports of its file: date, size
// and read-only state.
void fillFromFound(FileEntry& entry, const platform::FoundFile& found, bool americanDate);

// The files of a download directory by name, without regard to case: each
// name goes to the first entry that asks for it.
class DirectoryMatch {
  public:
    explicit DirectoryMatch(const std::vector<platform::FoundFile>& files);

    // The file for the next entry of `name` (a name without a directory);
    // none when the directory has no such file or an earlier entry took it.
    // Of files whose names differ only in case, the one spelt as `name`,
    // else the first the directory lists.
    const platform::FoundFile* take(std::string_view name);

  private:
    // One name of the directory (the first file of that name, index + 1; 0
    // for an empty slot) in an open table, with its hash.
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t file = 0;
        bool taken = false;
    };
    Slot& slotFor(std::string_view name, std::uint64_t hash);

    const std::vector<platform::FoundFile>& files_;
    std::vector<Slot> slots_;
    // (first file of a name, a file whose name differs from it in case)
    std::vector<std::pair<std::uint32_t, std::uint32_t>> others_;
};

// Whether an entry's file is looked up on its own rather than in the
// download directory's listing: a name with a directory or from the root.
bool needsOwnLookup(std::string_view name);

// The file an entry of that kind names, from the root or the download
// directory; none when it is not there.
std::optional<platform::FoundFile> findListedFile(std::string_view name, const AreaRecord& area,
                                                  const AppConfig& config);

// Lists the download directory once and gives each found file's details to
// the first entry of that name (without regard to case); entries whose name
// holds a directory are looked up one by one. Adds the sizes to totalBytes.
void mergeDirectory(FileList& list, const AreaRecord& area, const AppConfig& config,
                    DirectoryListing& listing);

}  // namespace quorbel::filelist
