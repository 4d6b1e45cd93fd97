/*
 * Keeps a fixed table of temporary paths so that a terminating signal can remove them, and removes
 * directory trees. createTemporaryBeside and makeTemporaryDirectory add paths; forgetTemporary,
 * commitTemporary, keepTemporaryTree and removeTree take them out. The handler from
 * removeTemporariesOnSignals ends the child groups, removes each held path and raises the signal
 * again. Trees are removed recursively with memory in ordinary use, and with a fixed descriptor
 * stack inside the handler. Leftovers beside their places are recognised by their ".QRBL" prefix
 * and cleared by age.
 */
#include "platform/files/temp_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"
#include "platform/process/child_groups.hpp"

namespace quorbel::platform {

namespace {

// Removes a file or a whole tree below parentFd without following links. It goes on past errors
// and returns the last child error, or the directory's own removal error when no child failed.
int removeTreeAt(int parentFd, const char* name) {
    struct stat info {};
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError();
    }
    if (!S_ISDIR(info.st_mode)) {
        return ::unlinkat(parentFd, name, 0) == 0 ? 0 : lastError();
    }
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parentFd, name, kFlags);
    // Only EACCES leads to the chmod to owner rwx; any other open failure is returned at once.
    if (fd < 0 && errno == EACCES && ::fchmodat(parentFd, name, S_IRWXU, 0) == 0) {
        // An archive may give its directories no permissions at all.
        fd = ::openat(parentFd, name, kFlags);
    }
    if (fd < 0) {
        return lastError();
    }
    // Emptying it needs write and search permission in it.
    ::fchmod(fd, info.st_mode | S_IRWXU);
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return lastError();
    }
    // All names are read before any is removed, so removals never change the stream while it is
    // being read.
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
    // The directory is removed last, after its children; a child's error takes precedence over
    // this one.
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) != 0 && result == 0) {
        result = lastError();
    }
    return result;
}

// The remembered temporary paths. A signal handler reads this, so it is a
// fixed array of fixed buffers, each guarded by its state: free, being
// filled or emptied (the handler leaves it alone), or holding a path.
constexpr std::size_t kRememberedSlots = 64;
constexpr std::size_t kSlotPathSize = 4096;
enum SlotState : int { kFree = 0, kBusy = 1, kHolding = 2 };

// A slot's path and tree flag are written only while its state is kBusy. The handler reads only
// kHolding slots, so it never sees half a path.
struct RememberedSlot {
    std::atomic<int> state{kFree};
    bool tree = false;  // a directory with everything in it, not one file
    char path[kSlotPathSize];
};

std::array<RememberedSlot, kRememberedSlots>& rememberedSlots() {
    // The one program-wide table here: a signal handler can reach nothing
    // else.
    static std::array<RememberedSlot, kRememberedSlots> slots;
    return slots;
}

// Async-signal-safe removal of a tree for the signal handler: only
// openat, getdents64, unlinkat, fchmod, lseek and close, no memory taken.
// Directories are entered (never through a link) with a stack of open
// descriptors, and each is read again from its start after a subdirectory
// was emptied. A bounded number of steps ends it whatever the tree holds.
constexpr int kMostDepth = 256;
constexpr long kMostSteps = 1'000'000;

// Tries to remove the entry as a file, then as an empty directory, and returns true when it is
// gone. When the directory still holds entries or refuses, it is opened with rwx granted and
// handed back in descendInto, and false tells the caller to enter it.
bool removeEntryNow(int parentFd, const char* name, int& descendInto) {
    if (::unlinkat(parentFd, name, 0) == 0 || errno == ENOENT) {
        return true;
    }
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) == 0) {
        return true;
    }
    // rmdir reports a directory that is not empty as ENOTEMPTY or EEXIST; permission errors get a
    // second chance after the chmod.
    if (errno != ENOTEMPTY && errno != EEXIST && errno != EACCES && errno != EPERM) {
        return false;
    }
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parentFd, name, kFlags);
    if (fd < 0 && errno == EACCES && ::fchmodat(parentFd, name, S_IRWXU, 0) == 0) {
        fd = ::openat(parentFd, name, kFlags);
    }
    if (fd >= 0) {
        ::fchmod(fd, S_IRWXU);
        descendInto = fd;
    }
    return false;
}

// fds[depth] is the directory being emptied and lower entries are its ancestors; the walk ends
// when depth drops below zero after the top directory is closed.
void removeTreeNow(const char* path) {
    int fds[kMostDepth];
    fds[0] = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Not a directory that can be opened, a link included, so it is unlinked as a file.
    if (fds[0] < 0) {
        ::unlink(path);
        return;
    }
    ::fchmod(fds[0], S_IRWXU);
    int depth = 0;
    long steps = 0;
    alignas(8) char buffer[2048];
    while (depth >= 0 && ++steps < kMostSteps) {
        int descendInto = -1;
        ::lseek(fds[depth], 0, SEEK_SET);
        ssize_t got;
        while (descendInto < 0 && (got = ::getdents64(fds[depth], buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got && descendInto < 0;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
                    continue;
                }
                // Once kMostDepth directories are open, a subdirectory is closed rather than
                // entered, so the stack never overflows.
                if (!removeEntryNow(fds[depth], name, descendInto) && descendInto >= 0 &&
                    depth + 1 >= kMostDepth) {
                    ::close(descendInto);
                    descendInto = -1;
                }
            }
        }
        // The walk enters the subdirectory found; when a whole pass found none, it closes this
        // directory and returns to its parent, which rereads and can now remove it.
        if (descendInto >= 0) {
            fds[++depth] = descendInto;
        } else {
            ::close(fds[depth--]);
        }
    }
    // Reached when the step bound ran out first; the open descriptors are closed before the top
    // directory's removal is tried.
    while (depth >= 0) {
        ::close(fds[depth--]);
    }
    ::rmdir(path);
}

// After removing what is remembered, it restores the default action and raises the signal again,
// so the process still ends as that signal ends it.
extern "C" void removeTemporariesAndDie(int signal) {
    cleanUpAfterSignal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Claims a free slot by swapping it to kBusy, copies the path with its terminating zero, and only
// then marks it kHolding. A path of kSlotPathSize bytes or more, or one that arrives when all
// slots are taken, is not remembered.
void rememberPath(const std::string& path, bool tree) {
    if (path.size() >= kSlotPathSize) {
        return;
    }
    for (RememberedSlot& slot : rememberedSlots()) {
        int expected = kFree;
        if (slot.state.compare_exchange_strong(expected, kBusy)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.tree = tree;
            slot.state.store(kHolding);
            return;
        }
    }
}

}  // namespace

void rememberTemporary(const std::string& path) {
    rememberPath(path, false);
}

void cleanUpAfterSignal() {
    // The programs first: an archiver still running would write on into
    // the tree being removed.
    endChildGroupsNow();
    // Only held slots are acted on; a slot another thread is filling or freeing is skipped.
    for (RememberedSlot& slot : rememberedSlots()) {
        if (slot.state.load() != kHolding) {
            continue;
        }
        if (slot.tree) {
            removeTreeNow(slot.path);
        } else {
            ::unlink(slot.path);
        }
    }
}

void forgetTemporary(const std::string& path) {
    for (RememberedSlot& slot : rememberedSlots()) {
        // The slot is taken before its path is read: another thread may free
        // it and write a path of its own into it meanwhile.
        int expected = kHolding;
        if (!slot.state.compare_exchange_strong(expected, kBusy)) {
            continue;
        }
        // A slot with a different path is put back as held. Only the first matching slot is freed,
        // so a path remembered twice needs two calls.
        if (path == slot.path) {
            slot.path[0] = '\0';
            slot.state.store(kFree);
            return;
        }
        slot.state.store(kHolding);
    }
}

// Installs the handler for SIGTERM, SIGINT and SIGHUP with an empty mask and no flags; the
// previous handlers are not kept.
void removeTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndDie;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

// Removes only regular files named with ".QRBL" that were last modified more than
// kStaleTemporarySeconds ago, so a file still being written is left alone. Files from
// makeTemporaryFile and writeTemporaryFile have no dot and do not match.
void removeStaleTemporaries(int directoryFd) {
    // A descriptor of its own is opened because closedir closes the one fdopendir took, while the
    // caller keeps directoryFd.
    const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, ".QRBL", 5) != 0) {
            continue;
        }
        struct stat info {};
        if (::fstatat(directoryFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && now - info.st_mtime > kStaleTemporarySeconds) {
            ::unlinkat(directoryFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

void removeStaleTemporariesIn(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        removeStaleTemporaries(fd);
        ::close(fd);
    }
}

// An explicit setting wins; then TMP, then TMPDIR, each only when set and not empty; otherwise
// "/tmp".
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

TemporaryFile createTemporaryBeside(const std::string& path) {
    TemporaryFile result;
    // The file is made beside its target so that the later rename stays within one file system;
    // mkostemp replaces the six X's and creates the file exclusively.
    std::string pattern = joinPath(directoryOf(path), ".QRBLXXXXXX");
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = lastError();
        return result;
    }
    result.fd = fd;
    result.path = std::move(pattern);
    // Remembered at once, so a signal arriving before the commit removes it.
    rememberTemporary(result.path);
    return result;
}

std::string makeTemporaryDirectory(const std::string& directory) {
    std::string pattern = joinPath(directory, "QRBLXXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    // Removed by a terminating signal until removeTree or keepTemporaryTree
    // says it is settled; an absolute path, as the handler cannot know ours.
    if (pattern.front() == '/') {
        rememberPath(pattern, true);
    } else if (char* here = ::getcwd(nullptr, 0)) {
        rememberPath(joinPath(here, pattern), true);
        std::free(here);
    }
    return pattern;
}

// Forgets both the path as given and its absolute form, since makeTemporaryDirectory remembered
// the absolute one. A form that was never remembered changes nothing.
void keepTemporaryTree(const std::string& path) {
    forgetTemporary(path);
    if (path.front() != '/') {
        if (char* here = ::getcwd(nullptr, 0)) {
            forgetTemporary(joinPath(here, path));
            std::free(here);
        }
    }
}

// Creates an empty file whose name ends in suffix (mkostemps keeps those last characters), closes
// it, and returns its path or an empty string; it is not remembered for signals.
std::string makeTemporaryFile(const std::string& directory, const std::string& suffix) {
    std::string pattern = joinPath(directory, "QRBLXXXXXX") + suffix;
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return pattern;
}

std::string writeTemporaryFile(const std::string& directory, std::string_view contents,
                               int& error) {
    std::string path = joinPath(directory, "QRBLXXXXXX");
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return {};
    }
    // After a write or close error the file is unlinked and an empty path returned, with error
    // set.
    error = writeAll(fd, contents) ? 0 : lastError();
    if (::close(fd) != 0 && error == 0) {
        error = lastError();
    }
    if (error != 0) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

std::optional<std::uint64_t> freeSpaceOf(const std::string& directory) {
    struct statvfs info {};
    if (::statvfs(directory.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // The space an unprivileged user may take: f_bavail blocks of f_frsize bytes, for example 1000
    // blocks of 4096 bytes give 4096000.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

int removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : lastError();
}

int removeTree(const std::string& path) {
    const int result = removeTreeAt(AT_FDCWD, path.c_str());
    // The path is forgotten whether or not removal succeeded; the empty check protects
    // path.front() in keepTemporaryTree.
    if (!path.empty()) {
        keepTemporaryTree(path);  // settled: nothing for a signal to remove
    }
    return result;
}

// A write error passed in goes through syncAndClose. Only on success is the file renamed over
// target, or placed with renameNoReplace for the other ExistingTarget choice. Any error unlinks
// it. In every case the path is forgotten and fd becomes -1, so the caller must not close it
// again.
int commitTemporary(TemporaryFile& temporary, const std::string& target, int error,
                    ExistingTarget existing) {
    error = syncAndClose(temporary.fd, error);
    temporary.fd = -1;
    if (error == 0) {
        error = existing == ExistingTarget::kReplace
                    ? (::rename(temporary.path.c_str(), target.c_str()) == 0 ? 0 : lastError())
                    : renameNoReplace(temporary.path, target);
    }
    if (error != 0) {
        ::unlink(temporary.path.c_str());
    }
    forgetTemporary(temporary.path);
    return error;
}

}  // namespace quorbel::platform
