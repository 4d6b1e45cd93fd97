// The file services' own calls on descriptors: the error number of the
// call that just failed, opening a regular file for reading and reading it
// whole, writing a whole buffer, syncing and closing a written file, a
// list's lock; and the directory part of a host path, syncing a directory,
// and the file a symbolic link leads to, which those opens need.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/whole_file.hpp"

namespace quorbel::platform {

// errno, or EIO when a failed call left it at 0.
inline int lastError() {
    return errno != 0 ? errno : EIO;
}

// Writes all of `data` to `fd`, retrying short and interrupted writes.
[[nodiscard]] inline bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The directory of a host path: "." for a bare name, "/" for a name in /.
inline std::string directoryOf(const std::string& path) {
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

// Opens a directory (from directoryOf) to sync it or the file system that
// holds it; -1 when it cannot be opened.
inline int openDirectory(const std::string& directory) {
    return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Makes the renames in a directory durable; a directory that cannot be
// opened is left as it is (its files are already synced).
inline void syncDirectory(const std::string& directory) {
    if (const int fd = openDirectory(directory); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a replacement of `path` writes over: a link's target, resolved
// here once, else the path itself. 0, kDanglingLink for a link to nothing,
// or the error number.
[[nodiscard]] inline int resolveLink(const std::string& path, std::string& target) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        target = path;
        return 0;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        return errno == ENOENT ? kDanglingLink : lastError();
    }
    target = resolved;
    return 0;
}

// Whether opening a path follows a symbolic link in its last component.
enum class LastLink { kFollow, kRefuse };

// Opens `path` for reading only when it is a regular file, without waiting
// on a FIFO or a device; fills `info`. The descriptor, or minus the error
// number (kNotRegularFile for anything but a regular file or a directory;
// ELOOP for a link when links are refused).
[[nodiscard]] int openRegularFile(const std::string& path, struct stat& info,
                                  LastLink lastLink = LastLink::kFollow);

// Reads from `fd` to its end into `contents`, expecting about `expected`
// bytes (a file's size as last seen). 0 or the error number.
[[nodiscard]] int readAll(int fd, std::string& contents, std::size_t expected = 0);

// Reads the whole regular file at `path` (through a link) and fills `info`
// as it was before the first byte was read. 0 or the error number; a file
// larger than `sizeLimit` bytes, when that is not 0, is not read (EFBIG).
[[nodiscard]] int readRegularFile(const std::string& path, std::string& contents, struct stat& info,
                                  std::uint64_t sizeLimit = 0);

// Ends the writing of a file: syncs it unless `error` already tells of a
// failure, then closes it. The first error, or 0.
[[nodiscard]] inline int syncAndClose(int fd, int error) {
    if (error == 0 && ::fsync(fd) != 0) {
        error = lastError();
    }
    if (::close(fd) != 0 && error == 0) {
        error = lastError();
    }
    return error;
}

// Takes the exclusive flock of a list, waiting up to ten seconds while
// another run (saving or appending to the same list) holds it.
[[nodiscard]] inline bool lockExclusively(int fd) {
    constexpr int kAttempts = 200;
    constexpr long kPauseNanoseconds = 50'000'000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        const struct timespec pause { 0, kPauseNanoseconds };
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

}  // namespace quorbel::platform
