#include "platform/files/temp_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/files/path_text.hpp"
#include "platform/files/posix_helpers.hpp"

namespace quorbel::platform {

namespace {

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

struct RememberedSlot {
    std::atomic<int> state{kFree};
    char path[kSlotPathSize];
};

std::array<RememberedSlot, kRememberedSlots>& rememberedSlots() {
    // The one program-wide table here: a signal handler can reach nothing
    // else.
    static std::array<RememberedSlot, kRememberedSlots> slots;
    return slots;
}

extern "C" void removeTemporariesAndDie(int signal) {
    for (RememberedSlot& slot : rememberedSlots()) {
        if (slot.state.load() == kHolding) {
            ::unlink(slot.path);
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void rememberTemporary(const std::string& path) {
    if (path.size() >= kSlotPathSize) {
        return;
    }
    for (RememberedSlot& slot : rememberedSlots()) {
        int expected = kFree;
        if (slot.state.compare_exchange_strong(expected, kBusy)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.state.store(kHolding);
            return;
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
        if (path == slot.path) {
            slot.path[0] = '\0';
            slot.state.store(kFree);
            return;
        }
        slot.state.store(kHolding);
    }
}

void removeTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndDie;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

void removeStaleTemporaries(int directoryFd) {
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
    std::string pattern = joinPath(directoryOf(path), ".QRBLXXXXXX");
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = lastError();
        return result;
    }
    result.fd = fd;
    result.path = std::move(pattern);
    rememberTemporary(result.path);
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

int removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : lastError();
}

int removeTree(const std::string& path) {
    return removeTreeAt(AT_FDCWD, path.c_str());
}

int commitTemporary(TemporaryFile& temporary, const std::string& target, int error) {
    if (error == 0 && ::fsync(temporary.fd) != 0) {
        error = lastError();
    }
    if (::close(temporary.fd) != 0 && error == 0) {
        error = lastError();
    }
    temporary.fd = -1;
    if (error == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0) {
        error = lastError();
    }
    if (error != 0) {
        ::unlink(temporary.path.c_str());
    }
    forgetTemporary(temporary.path);
    return error;
}

}  // namespace quorbel::platform
