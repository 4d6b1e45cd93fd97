/*
 * Wraps POSIX calls for the temporary-file and whole-file work, reporting each failure as an errno
 * value that is never 0, because lastError falls back to EIO. replaceFile chains followLinks,
 * createTemporaryBeside, writeAll, fchmod and fchown, fsync, close and rename, then syncDirectory.
 * The first failure is kept, later steps are skipped, and the temporary file is unlinked.
 * removeTreeAt recurses through directory descriptors, naming each entry relative to its parent's
 * descriptor instead of by a full path. Every descriptor opened here carries O_CLOEXEC, so
 * programs started later do not inherit it.
 */
#include "platform/temp_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/path_text.hpp"

namespace quorbel::platform {

namespace {

// Callers return this as their failure code, so a call that failed without setting errno still
// yields a nonzero EIO instead of reading as success.
int lastError() {
    return errno != 0 ? errno : EIO;
}

// "a/b/c" gives "a/b", "/c" gives "/" and "c" gives ".". The temporary file therefore lands in the
// target's own directory, and the rename stays on one file system.
std::string directoryOf(const std::string& path) {
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

// This loops because write may take only part of the buffer, and an interrupted write is simply
// retried. On false, errno is left from the failing write.
bool writeAll(int fd, std::string_view data) {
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

// Errors are ignored here because by now the rename has already taken effect; this only makes the
// new directory entry durable.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a save must replace: through symbolic links to their target.
std::string followLinks(const std::string& path) {
    // Only a path that is itself a link is resolved. If realpath fails, as for a dangling link,
    // the path is used as given.
    char resolved[PATH_MAX];
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

// Names are collected before anything is unlinked, so deletions do not disturb readdir. After a
// failure the remaining children are still removed, and the last error seen is returned. Under
// AT_SYMLINK_NOFOLLOW a symlink is never a directory, so it is unlinked and never entered.
int removeTreeAt(int parentFd, const char* name) {
    struct stat info {};
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError();
    }
    if (!S_ISDIR(info.st_mode)) {
        return ::unlinkat(parentFd, name, 0) == 0 ? 0 : lastError();
    }
    // O_NOFOLLOW covers the gap after fstatat: if the name has meanwhile become a link, the open
    // fails instead of leaving the tree.
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return lastError();
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return lastError();
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..") {
            names.emplace_back(entryName);
        }
    }
    int result = 0;
    for (const std::string& child : names) {
        if (const int error = removeTreeAt(::dirfd(dir), child.c_str()); error != 0) {
            result = error;
        }
    }
    ::closedir(dir);
    // The directory itself goes last, once it is empty. An error from a child is kept in
    // preference to this one.
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) != 0 && result == 0) {
        result = lastError();
    }
    return result;
}

}  // namespace

// TMP is checked before TMPDIR, and a variable that is set but empty is skipped.
std::string temporaryDirectory(std::string_view configured) {
    if (!configured.empty()) {
        return std::string(configured);
    }
    for (const char* variable : {"TMP", "TMPDIR"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "/tmp";
}

// mkostemp rewrites the trailing XXXXXX in place, which is why a mutable pattern string is passed.
// The leading dot hides the file from plain listings.
TemporaryFile createTemporaryBeside(const std::string& path) {
    TemporaryFile result;
    std::string pattern = joinPath(directoryOf(path), ".QRBLXXXXXX");
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = lastError();
        return result;
    }
    result.fd = fd;
    result.path = std::move(pattern);
    return result;
}

std::string makeTemporaryDirectory(const std::string& directory) {
    std::string pattern = joinPath(directory, "QRBLXXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

std::string makeTemporaryFile(const std::string& directory, const std::string& suffix) {
    std::string pattern = joinPath(directory, "QRBLXXXXXX") + suffix;
    // The suffix length tells mkostemps how many characters follow the XXXXXX. The descriptor is
    // closed at once, and only the reserved name is returned.
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return pattern;
}

int removeTree(const std::string& path) {
    return removeTreeAt(AT_FDCWD, path.c_str());
}

int replaceFile(const std::string& path, std::string_view contents) {
    const std::string target = followLinks(path);
    struct stat old {};
    // stat follows links, so a link to a directory is refused too. A missing file is not an error;
    // it gets fresh permissions below.
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode)) {
        return EISDIR;
    }
    // The owner write bit alone decides this refusal.
    if (hadFile && (old.st_mode & S_IWUSR) == 0) {
        return EACCES;
    }
    TemporaryFile temporary = createTemporaryBeside(target);
    if (temporary.fd < 0) {
        return temporary.error;
    }
    int error = writeAll(temporary.fd, contents) ? 0 : lastError();
    if (error == 0 && hadFile) {
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
        if (::fchmod(temporary.fd, old.st_mode & 07777) != 0) {
            error = lastError();
        }
        // Keeping the owner works for root only; anyone else keeps their own.
        [[maybe_unused]] const int ignored = ::fchown(temporary.fd, old.st_uid, old.st_gid);
    } else if (error == 0) {
        // The umask can only be read by setting it, so it is set to 0 and restored at once. The
        // new file then gets the mode 0666 minus the umask that an ordinary create would give.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(temporary.fd, 0666 & ~mask) != 0) {
            error = lastError();
        }
    }
    // The data is synced before the rename, so the name never points at a file whose contents are
    // not yet on disk.
    if (error == 0 && ::fsync(temporary.fd) != 0) {
        error = lastError();
    }
    if (::close(temporary.fd) != 0 && error == 0) {
        error = lastError();
    }
    // Within one directory, rename swaps the target in a single step, so a reader sees either the
    // old file or the new one.
    if (error == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0) {
        error = lastError();
    }
    if (error != 0) {
        ::unlink(temporary.path.c_str());
        return error;
    }
    syncDirectory(directoryOf(target));
    return 0;
}

// With O_APPEND each write lands at the current end. A missing file is created with 0666 minus the
// umask.
int appendToFile(const std::string& path, std::string_view contents) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0) {
        return EACCES;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return lastError();
    }
    int error = writeAll(fd, contents) ? 0 : lastError();
    if (::close(fd) != 0 && error == 0) {
        error = lastError();
    }
    return error;
}

// contents is cleared only after open succeeds, so on an open failure the caller's string is left
// untouched. Reading continues until read returns 0, so the size that stat reports is never relied
// on.
int readWholeFile(const std::string& path, std::string& contents) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return lastError();
    }
    struct stat info {};
    // A directory opens read-only without error, so it is refused here; a failed fstat falls
    // through to the reads.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    contents.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = lastError();
            ::close(fd);
            return error;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return 0;
}

}  // namespace quorbel::platform
