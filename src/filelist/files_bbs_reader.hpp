// Reading an area's files.bbs into a FileList: each line becomes a comment
// entry, a file entry, the entries of a wildcard line, or continues the
// description before it; then the directory says which files are there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/directory_merge.hpp"
#include "filelist/file_list.hpp"

namespace quorbel::filelist {

struct ReadHooks {
    // The orphan adoption in its interactive form, run after reading when
    // AutoAdopt is on and the table holds exactly one area; returns how many
    // files it adopted. None: no adoption.
    std::function<int(FileList&)> adoptOrphans;
};

// Reads the files.bbs of area `areaIndex` into `list`, replacing what it
// held; with `withFileInfo` merges date, size and read-only state from the
// directory. Returns the number of entries. A files.bbs that cannot be read
// is reported in a four-line message and gives a list of one empty comment
// entry (count 1) with readError set. The caller resets its pane's view.
std::int32_t readFileList(FileList& list, std::int32_t areaIndex, bool withFileInfo,
                          const AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                          const ReadHooks& hooks = {});

// Makes `list` the list of area `areaIndex` that `bytes` (the files.bbs as
// it stands at `source`) holds, as readFileList would read it; the bytes are
// kept as the list's `asRead`. No adoption, no message.
void listFromText(FileList& list, std::int32_t areaIndex, std::string bytes,
                  const platform::FileIdentity& source, bool withFileInfo, const AreaTable& areas,
                  const AppConfig& config);

// The classification of the lines of `text` into `list` (without reading the
// file); wildcard lines are looked up in the area's download directory,
// through `listing` for patterns without a directory. Used by readFileList.
void parseFilesBbs(std::string_view text, FileList& list, const AreaRecord& area,
                   const AppConfig& config, DirectoryListing& listing);

// Tells the sysop that the files.bbs of `area` at `path` could not be read:
// a notice for one that is not there yet, else a message with the reason.
void reportUnreadableList(const AreaRecord& area, const std::string& path, int error,
                          MessageBoxes& messages);

}  // namespace quorbel::filelist
