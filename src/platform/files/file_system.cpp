/*
 * Carries out the file services on Linux system calls. Directory scans use readdir with statx or
 * fstatat on entries, and dates and times are packed into 16-bit fields. Copies write to a
 * temporary file beside the target and commit it. A move that a rename cannot make across file
 * systems (EXDEV) becomes a copy followed by deleting the source. Each call gives 0 or an error
 * number, the program's own kNotRegularFile and kDanglingLink included.
 */
#include "platform/files/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel::platform {

namespace {

// Only the owner's write bit decides; the caller's identity is never looked at, so root is refused
// too.
bool ownerWriteClear(const struct stat& info) {
    return (info.st_mode & S_IWUSR) == 0;
}

// One statx gives everything a find reports, the birth time included where
// the file system keeps one (else the last-write time stands in for it).
std::optional<FoundFile> describeAt(int directoryFd, const char* path, std::string_view name) {
    struct statx info {};
    constexpr unsigned kWanted = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
    // statx follows a symbolic link here, so a link to a regular file is reported with its
    // target's size and times; anything else, a dangling link included, gives nothing.
    if (::statx(directoryFd, path, AT_STATX_SYNC_AS_STAT, kWanted, &info) != 0 ||
        !S_ISREG(info.stx_mode)) {
        return std::nullopt;
    }
    const auto lastWrite = static_cast<std::time_t>(info.stx_mtime.tv_sec);
    const auto created = (info.stx_mask & STATX_BTIME) != 0
                             ? static_cast<std::time_t>(info.stx_btime.tv_sec)
                             : lastWrite;
    FoundFile found;
    found.name = std::string(name);
    found.lastWriteDate = packDate(lastWrite);
    found.lastWriteTime = packTime(lastWrite);
    found.creationDate = created == lastWrite ? found.lastWriteDate : packDate(created);
    found.size = static_cast<std::uint64_t>(info.stx_size);
    found.readOnly = (info.stx_mode & S_IWUSR) == 0;
    return found;
}

// An interrupted read is retried; a failed read or write returns its error number with the output
// partly written.
int copyContents(int in, int out) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(got)))) {
            return lastError();
        }
    }
}

}  // namespace

// Uses local time. Example: 15 March 2024 gives years 44, so 15 | 3<<5 | 44<<9 = 15 + 96 + 22528 =
// 22639. The clamp pins years after 2107 at 127.
PackedDate packDate(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    const int years = std::clamp(local.tm_year + 1900 - 1980, 0, 127);
    return static_cast<PackedDate>(local.tm_mday | ((local.tm_mon + 1) << 5) | (years << 9));
}

// Seconds are halved, so an odd second is lost. Example: 13:45:30 gives 15 | 45<<5 | 13<<11 = 15 +
// 1440 + 26624 = 28079.
PackedTime packTime(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    return static_cast<PackedTime>((local.tm_sec / 2) | (local.tm_min << 5) |
                                   (local.tm_hour << 11));
}

std::vector<FoundFile> findFiles(const std::string& directory, const std::string& pattern) {
    std::vector<FoundFile> found;
    // An empty directory string means the current directory; an unreadable directory gives an
    // empty list, not an error.
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return found;
    }
    const bool everything = pattern == "*" || pattern == "*.*";
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        // d_type rules out only entries already marked as directories; links and entries of
        // unknown type go on to describeAt, which keeps only what leads to a regular file.
        if (name[0] == '.' || entry->d_type == DT_DIR ||
            (!everything && !wildcardMatch(pattern, name))) {
            continue;
        }
        if (auto file = describeAt(::dirfd(dir), name, name)) {
            found.push_back(std::move(*file));
        }
    }
    ::closedir(dir);
    return found;
}

std::vector<std::string> findFileNames(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // No entry is examined here, so links, and directories on file systems that leave d_type
        // unknown, come through as well, in readdir's order.
        if (entry->d_name[0] != '.' && entry->d_type != DT_DIR) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    return names;
}

std::optional<FoundFile> findFile(const std::string& path) {
    const std::string_view name = finalComponent(path);
    // Dot-leading names are refused as the scans skip them; a relative path resolves from the
    // current directory through AT_FDCWD.
    if (name.empty() || name[0] == '.') {
        return std::nullopt;
    }
    return describeAt(AT_FDCWD, path.c_str(), name);
}

std::vector<std::string> listNames(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Directories are kept too. The sort is by byte value, so upper case comes before lower
        // case.
        if (entry->d_name[0] != '.') {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<DirectoryEntry> listEveryEntry(const std::string& directory) {
    std::vector<DirectoryEntry> entries;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        // With AT_SYMLINK_NOFOLLOW a link is described itself, so both flags are false for it; an
        // entry that cannot be examined is kept with both false as well.
        const bool known = ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0;
        entries.push_back(
            {std::string(name), known && S_ISDIR(info.st_mode), known && S_ISREG(info.st_mode)});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

std::string absolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    char current[PATH_MAX];
    if (::getcwd(current, sizeof current) == nullptr) {
        // If the current directory cannot be found, the path comes back still relative; "." and
        // ".." parts are never resolved.
        return path;
    }
    return joinPath(current, path);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool isReadOnly(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && ownerWriteClear(info);
}

int copyFile(const std::string& source, const std::string& target, bool replace) {
    struct stat targetInfo {};
    // stat follows a link, so these checks see what a linked target leads to; any existing
    // non-regular target, a FIFO included, gives EISDIR.
    if (::stat(target.c_str(), &targetInfo) == 0) {
        if (!replace) {
            return EEXIST;
        }
        if (!S_ISREG(targetInfo.st_mode)) {
            return EISDIR;
        }
        if (ownerWriteClear(targetInfo)) {
            return EACCES;
        }
    }
    struct stat sourceInfo {};
    const int in = openRegularFile(source, sourceInfo);
    if (in < 0) {
        return -in;
    }
    // The contents go to a temporary beside the target, never to the target itself, until
    // commitTemporary.
    TemporaryFile temporary = createTemporaryBeside(target);
    if (temporary.fd < 0) {
        const int error = temporary.error;
        ::close(in);
        return error;
    }
    int error = copyContents(in, temporary.fd);
    ::close(in);
    // Mode and times are set only after the contents and only while no error is pending; 07777
    // keeps the set-id and sticky bits. The error, if any, goes to commitTemporary with the
    // replace choice.
    if (error == 0 && ::fchmod(temporary.fd, sourceInfo.st_mode & 07777) != 0) {
        error = lastError();
    }
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    if (error == 0 && ::futimens(temporary.fd, times) != 0) {
        error = lastError();
    }
    return commitTemporary(temporary, target, error,
                           replace ? ExistingTarget::kReplace : ExistingTarget::kRefuse);
}

int renameNoReplace(const std::string& source, const std::string& target) {
    // RENAME_NOREPLACE refuses an existing target in the same step as the rename; every error but
    // EINVAL or ENOSYS is final.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return lastError();
    }
    // File systems without RENAME_NOREPLACE: a hard link cannot replace.
    if (::link(source.c_str(), target.c_str()) != 0) {
        return lastError();
    }
    // If the target existed, link has already failed with EEXIST. If the source name cannot be
    // removed, the new link is removed again, so the file keeps only its old name.
    if (::unlink(source.c_str()) != 0) {
        const int error = lastError();
        ::unlink(target.c_str());
        return error;
    }
    return 0;
}

int moveFile(const std::string& source, const std::string& target) {
    const int error = renameNoReplace(source, target);
    // Only EXDEV goes on to copy; success and every other error return as they are.
    if (error != EXDEV) {
        return error;
    }
    if (const int copied = copyFile(source, target, false); copied != 0) {
        return copied;
    }
    struct stat info {};
    if (::stat(source.c_str(), &info) == 0 && ownerWriteClear(info)) {
        // A write-protected source was copied; removing it is still the move.
        return ::unlink(source.c_str()) == 0 ? 0 : lastError();
    }
    // deleteFile would refuse a read-only source with EACCES, hence the direct unlink above. When
    // the delete fails its error is returned, though the copy stays at the target.
    return deleteFile(source);
}

MoveOutcome moveFileTo(const std::string& source, const std::string& target, bool replace) {
    MoveOutcome outcome;
    if (!replace) {
        outcome.error = renameNoReplace(source, target);
        if (outcome.error != EXDEV) {
            return outcome;
        }
    } else {
        struct stat targetInfo {};
        // The target checks match copyFile's and run before rename, because rename takes no notice
        // of the target's write bit.
        if (::stat(target.c_str(), &targetInfo) == 0) {
            if (!S_ISREG(targetInfo.st_mode)) {
                outcome.error = EISDIR;
                return outcome;
            }
            if (ownerWriteClear(targetInfo)) {
                outcome.error = EACCES;
                return outcome;
            }
        }
        if (::rename(source.c_str(), target.c_str()) == 0) {
            return outcome;
        }
        outcome.error = lastError();
        if (outcome.error != EXDEV) {
            return outcome;
        }
    }
    // Across file systems the copy follows `replace`. The source is deleted only after the copy
    // succeeds, and a failed delete goes to sourceError while error stays 0.
    outcome.error = copyFile(source, target, replace);
    if (outcome.error != 0) {
        return outcome;
    }
    struct stat info {};
    if (::stat(source.c_str(), &info) == 0 && ownerWriteClear(info)) {
        // A write-protected source was copied; removing it is still the move.
        outcome.sourceError = ::unlink(source.c_str()) == 0 ? 0 : lastError();
    } else {
        outcome.sourceError = deleteFile(source);
    }
    return outcome;
}

bool sameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    // Links are followed, so a link and its target are one file; if either path cannot be examined
    // the answer is false.
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int deleteFile(const std::string& path) {
    struct stat info {};
    // lstat means a link is removed itself, never its target, and the read-only rule covers only
    // regular files, so a link to a read-only file is deleted.
    if (::lstat(path.c_str(), &info) != 0) {
        return lastError();
    }
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (S_ISREG(info.st_mode) && ownerWriteClear(info)) {
        return EACCES;
    }
    return ::unlink(path.c_str()) == 0 ? 0 : lastError();
}

std::optional<FileInformation> queryFileInformation(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    FileInformation result;
    result.lastWrite = info.st_mtime;
    result.lastAccess = info.st_atime;
    result.mode = info.st_mode & 07777;
    result.size = static_cast<std::uint64_t>(info.st_size);
    return result;
}

int setFileInformation(const std::string& path, const FileInformation& info) {
    // Nanoseconds are set to 0. The times are set first; if that fails, the mode is left
    // unchanged.
    const struct timespec times[2] = {{info.lastAccess, 0}, {info.lastWrite, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return lastError();
    }
    return ::chmod(path.c_str(), info.mode & 07777) == 0 ? 0 : lastError();
}

int touchFile(const std::string& path, std::time_t when) {
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? 0 : lastError();
}

std::time_t currentTime() {
    return std::time(nullptr);
}

std::string errorText(int error) {
    // The program's own codes are checked first, because strerror does not know them.
    if (error == kNotRegularFile) {
        return "Not a regular file";
    }
    if (error == kDanglingLink) {
        return "A link to a file that is not there";
    }
    return std::strerror(error);
}

}  // namespace quorbel::platform
