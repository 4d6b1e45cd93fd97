// Merging what an area's directory says into its freshly read list: date,
// size and read-only state of every listed file that is there.
#pragma once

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
    // Only the matching files are looked at, so a list read without file
    // information does not cost a look at every file of the directory.
    std::vector<platform::FoundFile> matching(std::string_view pattern, const AreaRecord& area,
                                              const AppConfig& config);

  private:
    bool listed_ = false;
    std::vector<platform::FoundFile> files_;
    bool namesListed_ = false;
    std::string directory_;  // the download directory on this file system
    // The names in name order without regard to case: a pattern that begins
    // with plain characters looks at the names that begin with them only.
    std::vector<std::string> names_;
};

// Fills an entry from what the file system reports of its file. The
// last-write date is shown unless its year is unset (1980), then the
// creation date.
void fillFromFound(FileEntry& entry, const platform::FoundFile& found, bool americanDate);

// Lists the download directory once and gives each found file's details to
// the first entry of that name (without regard to case); entries whose name
// holds a directory are looked up one by one. Adds the sizes to totalBytes.
void mergeDirectory(FileList& list, const AreaRecord& area, const AppConfig& config,
                    DirectoryListing& listing);

}  // namespace quorbel::filelist
