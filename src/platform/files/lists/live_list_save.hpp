// A list file (files.bbs) on a running board: the BBS appends upload lines
// to it at any moment and never locks it. Reading records which file was
// read and what it held; saving writes only over that very file, carries
// over what was appended since, and refuses anything else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/lists/list_identity.hpp"

namespace quorbel::platform {

class ReplacedList;

// What kind of refusal a save met, so that the sysop is told what happened
// and what to do about it.
enum class ListSaveFailure {
    kNone,                 // written
    kChangedOnDisk,        // the list on disk is no longer the one read
    kUploadsKeptArriving,  // lines kept coming in while it was written
    kDiskFull,             // no space (or quota) left for the new list
    kNotWritable,          // its directory cannot be written
    kReadOnly,             // the list is write-protected
    kBusy,                 // another run is saving it
    kOther,
};

// The kind of failure an error number of a write or a rename stands for.
ListSaveFailure failureOfError(int error);

struct ListSaveResult {
    bool written = false;
    ListSaveFailure failure = ListSaveFailure::kNone;
    // Why the list was not written, in words (empty when it was).
    std::string reason;
    // When a backup was asked for: whether it was written, else the error.
    bool backedUp = false;
    int backupError = 0;
    // Bytes appended to the file on disk after it was read: they follow the
    // new contents at the end of the list.
    std::string carriedOver;
    // The list as it is on disk now, for the next save.
    FileIdentity identity;
    // Set when a process still held the replaced file open for writing:
    // what it writes there is to be carried over (carryUntilClosed).
    std::shared_ptr<ReplacedList> replaced;
};

// Saves `contents` over the list at `path` that was read as `read`
// (through a link: its target, resolved once). With `backupPath` not empty
// the file as it is on disk is first copied there. Refused with a reason
// when the path now leads to another file, when the file changed otherwise
// than by growing, when another run is saving it, when it is read-only, or
// when nothing was read but something is there now. Two runs never rewrite
// one list at once: the file is locked for the backup and the write. A file
// with one name is replaced by rename; a file with several names (hard
// links) is written in place after its backup, so every name keeps it.
// After a rename, what was written to the old file meanwhile is appended to
// the new one (see `replaced`).
// Temporary files left beside it by killed runs are removed on the way.
[[nodiscard]] ListSaveResult saveListFile(const std::string& path, const FileIdentity& read,
                                          std::string_view contents, const std::string& backupPath);

}  // namespace quorbel::platform
