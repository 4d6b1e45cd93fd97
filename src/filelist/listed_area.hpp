// ListedArea: an area's files.bbs read for a listing that only shows it.
// The entries point into the bytes read, with the directory's file for
// each one found there; nothing is kept for editing or saving. The lines
// are classified as a pane's list is, so both read every line alike, but a
// board of a million entries costs no record or text of its own per entry.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/directory_merge.hpp"
#include "filelist/text_arena.hpp"
#include "platform/files/file_system.hpp"

namespace quorbel::filelist {

struct ListedEntry {
    // The file's name as written (an absolute one normalised), without
    // filling blanks; empty for a comment.
    std::string_view name;
    // For a comment: its whole line. Else the description. Extended
    // description lines follow, each after a newline character.
    std::string_view description;
    // The file the directory has for the entry; none for a file that is
    // not there (offline) and for a comment.
    const platform::FoundFile* found = nullptr;
    bool comment = false;
};

class ListedArea {
  public:
    ListedArea() = default;
    // The entries point into the area itself: it stays where it was made.
    ListedArea(const ListedArea&) = delete;
    ListedArea& operator=(const ListedArea&) = delete;

    std::vector<ListedEntry> entries;
    // 0 when the files.bbs was read; otherwise the error number for which
    // the area holds only an empty comment entry.
    int readError = 0;

  private:
    friend class ListedSink;
    friend void listAreaText(ListedArea&, std::string, const AreaRecord&, const AppConfig&, bool);

    std::string bytes_;
    // Names and descriptions that reading made rather than found in bytes_:
    // wildcard members, normalised names, extended descriptions.
    TextArena texts_;
    DirectoryListing listing_;
    // Files of names with a directory, each looked up on its own.
    std::deque<platform::FoundFile> ownLookups_;
};

// Fills `listed` (empty) from the files.bbs text `bytes` of `area`; with
// `withFileInfo`, with what its directory says of each file.
void listAreaText(ListedArea& listed, std::string bytes, const AreaRecord& area,
                  const AppConfig& config, bool withFileInfo = true);

// Reads the files.bbs of area `areaIndex` into `listed` (empty), as
// listAreaText. One that cannot be read is reported as a pane's read
// reports it and gives an empty comment entry with readError set.
void readListedArea(ListedArea& listed, std::int32_t areaIndex, const AreaTable& areas,
                    const AppConfig& config, MessageBoxes& messages, bool withFileInfo = true);

// The date and size columns of an entry as a pane shows them: those of its
// file, or the offline ones.
std::string listedDateText(const ListedEntry& entry, bool americanDate);
std::string listedSizeText(const ListedEntry& entry);

}  // namespace quorbel::filelist
