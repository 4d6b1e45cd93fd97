// FileList: the in-memory list of one area's files.bbs, as a pane, the
// duplicate search or a batch mode holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "filelist/file_entry.hpp"
#include "platform/files/lists/live_list_save.hpp"

namespace quorbel::filelist {

// A DOS editor may end a files.bbs with Ctrl-Z, as the file's end mark:
// after the last line end, or right after the last line's text.
enum class EndMark { kNone, kAfterLastLine, kEndingLastLine };

inline constexpr char kDosEndMark = '\x1a';

struct FileList {
    // The list differs from its files.bbs and should be saved.
    bool changed = false;
    std::int32_t areaIndex = 0;
    // " (<kilobytes>k)" of the listed files found in the directory; "(0k)"
    // when the files.bbs could not be read.
    std::string totalText;
    std::uint64_t totalBytes = 0;
    // Indexes of the marked entries, ascending.
    std::vector<std::int32_t> marks;
    std::vector<FileEntry> entries;
    // Line ends of the files.bbs as read (a new file gets CR LF).
    bool crlf = true;
    // The Ctrl-Z that ended the files.bbs as read: no entry, written back
    // where it stood, so that a DOS reader still finds every line.
    EndMark endMark = EndMark::kNone;
    // 0 when the files.bbs was read; otherwise the error number for which the
    // list holds only the placeholder comment entry.
    int readError = 0;
    // The file the list was read from (or last saved to): a save writes
    // over that file only.
    platform::FileIdentity source;
    // The bytes of that file as read (or as saved): when something else
    // rewrote the file meanwhile, the save merges from them.
    std::string asRead;
    // The list was read with what the directory says of each file.
    bool fileInfo = false;
    // Lines the BBS appended to the file after it was read, carried over by
    // a save; every later save keeps them at the end.
    std::string carriedOver;

    std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }
    std::int32_t markCount() const { return static_cast<std::int32_t>(marks.size()); }
};

}  // namespace quorbel::filelist
