// The file services the lists and operations rely on: finding normal files,
// copying, moving, deleting, renaming and file information. Every path here
// is a host path (see hostPath). Results follow the services they replace:
// 0 is success, anything else an error number.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace quorbel::platform {

// A file-system date in packed form: day in bits 0-4, month in bits 5-8,
// years since 1980 in bits 9-15. Years before 1980 count as 1980.
using PackedDate = std::uint16_t;
// Packed time: seconds / 2 in bits 0-4, minutes in bits 5-10, hours in 11-15.
using PackedTime = std::uint16_t;

PackedDate packDate(std::time_t when);
PackedTime packTime(std::time_t when);

// What a find over a directory reports of one normal file.
struct FoundFile {
    std::string name;
    PackedDate lastWriteDate = 0;
    PackedTime lastWriteTime = 0;
    PackedDate creationDate = 0;
    std::uint64_t size = 0;
    bool readOnly = false;
};

// The normal files of `directory` (regular files, links to them included,
// whose names do not begin with `.`) whose names match `pattern` without
// regard to case, in the order the directory lists them.
std::vector<FoundFile> findFiles(const std::string& directory, const std::string& pattern = "*");

// The names in `directory` that may be normal files (not beginning with `.`,
// not known to be directories), without looking at each file: confirm one
// with findFile before use.
std::vector<std::string> findFileNames(const std::string& directory);

// The normal file at `path`, if there is one.
std::optional<FoundFile> findFile(const std::string& path);

// Names of every entry of `directory` not beginning with `.`, in name order.
std::vector<std::string> listNames(const std::string& directory);

// One entry of a directory as it stands, a link never followed.
struct DirectoryEntry {
    std::string name;
    bool directory = false;  // a real directory, not a link to one
    bool regular = false;    // a regular file, not a link to one
};

// Every entry of `directory` but "." and "..", names beginning with a dot
// included, in name order: for the program's own temporary directories,
// where everything an archive held counts.
std::vector<DirectoryEntry> listEveryEntry(const std::string& directory);

// The path from the root: `path` itself when it begins with '/', else joined
// to the current directory.
std::string absolutePath(const std::string& path);

bool isDirectory(const std::string& path);
bool pathExists(const std::string& path);
bool isReadOnly(const std::string& path);

// Copies contents, permission bits and times; the target is written beside
// itself under a temporary name and renamed into place. With `replace` off an
// existing target is an error; a read-only target is never replaced.
[[nodiscard]] int copyFile(const std::string& source, const std::string& target,
                           bool replace = true);

// Moves a file; never replaces an existing target. Across file systems it
// copies and deletes.
[[nodiscard]] int moveFile(const std::string& source, const std::string& target);

// What a move of a file came to: `error` 0 when the file is at the target;
// then `sourceError` is not 0 when a copy across file systems arrived but
// the source could not be deleted (it is still there too).
struct MoveOutcome {
    int error = 0;
    int sourceError = 0;
};

// Moves a file as moveFile does. With `replace` an existing target (a
// regular file, not read-only) is replaced at once, never leaving a moment
// with neither file: renamed over on one file system, copied beside it and
// renamed over across file systems. A failed copy leaves the source as it
// was and no part of the copy behind.
[[nodiscard]] MoveOutcome moveFileTo(const std::string& source, const std::string& target,
                                     bool replace);

// Whether both paths lead to one file (the same device and inode).
bool sameFile(const std::string& first, const std::string& second);

// Renames without replacing an existing name.
[[nodiscard]] int renameNoReplace(const std::string& source, const std::string& target);

// Deletes a file; a read-only file is refused (also for root).
[[nodiscard]] int deleteFile(const std::string& path);

// File information as the services of record keep it.
struct FileInformation {
    std::time_t lastWrite = 0;
    std::time_t lastAccess = 0;
    std::uint32_t mode = 0;  // permission bits
    std::uint64_t size = 0;
};

std::optional<FileInformation> queryFileInformation(const std::string& path);

// Sets access and modification times and permission bits. Linux cannot set a
// creation time; nothing pretends to.
[[nodiscard]] int setFileInformation(const std::string& path, const FileInformation& info);

// Sets the modification and access times to `when`.
[[nodiscard]] int touchFile(const std::string& path, std::time_t when);

std::time_t currentTime();

// Text of an error number, for messages.
std::string errorText(int error);

}  // namespace quorbel::platform
