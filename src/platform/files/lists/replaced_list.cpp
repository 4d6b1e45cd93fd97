#include "platform/files/lists/replaced_list.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/files/descriptor_io.hpp"

namespace quorbel::platform {

namespace {

// How often the list at the name is opened again when a save replaced it
// just while lines were being added.
constexpr int kAppendAttempts = 5;
// Between events the holders are looked up this often all the same: an
// event can be missed (a writer that ends without closing, a full queue).
constexpr int kLookMs = 200;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Wakes on every write to the old file and every close after writing.
class OldFileEvents {
  public:
    explicit OldFileEvents(int oldFd) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        // Through the descriptor: the old file has no name any more.
        const std::string self = "/proc/self/fd/" + std::to_string(oldFd);
        if (fd_ >= 0 && ::inotify_add_watch(fd_, self.c_str(), IN_MODIFY | IN_CLOSE_WRITE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OldFileEvents() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OldFileEvents(const OldFileEvents&) = delete;
    OldFileEvents& operator=(const OldFileEvents&) = delete;

    // Waits up to `ms` for an event and takes every one that came.
    void wait(int ms) {
        if (fd_ < 0) {
            const struct timespec pause { ms / 1000, (ms % 1000) * 1'000'000L };
            ::nanosleep(&pause, nullptr);
            return;
        }
        struct pollfd ready {
            fd_, POLLIN, 0
        };
        if (::poll(&ready, 1, ms) > 0) {
            alignas(struct inotify_event) char buffer[4096];
            while (::read(fd_, buffer, sizeof buffer) > 0) {
            }
        }
    }

  private:
    int fd_ = -1;
};

}  // namespace

ReplacedList::ReplacedList(int oldFd, std::uint64_t carried, int directoryFd, std::string name,
                           std::string path)
    : oldFd_(oldFd),
      directoryFd_(::fcntl(directoryFd, F_DUPFD_CLOEXEC, 0)),
      name_(std::move(name)),
      path_(std::move(path)),
      offset_(carried) {
    struct stat info {};
    if (::fstat(oldFd_, &info) == 0) {
        device_ = static_cast<std::uint64_t>(info.st_dev);
        inode_ = static_cast<std::uint64_t>(info.st_ino);
    }
}

ReplacedList::~ReplacedList() {
    if (oldFd_ >= 0) {
        ::close(oldFd_);
    }
    if (directoryFd_ >= 0) {
        ::close(directoryFd_);
    }
}

bool ReplacedList::look() {
    if (outcome_.finished) {
        return true;
    }
    // Whole lines go over at once, before the BBS writes its next upload
    // to the new list. Then who holds the file is asked: once nobody does,
    // nothing can come after the read below (the file has no name to be
    // opened by), and the rest goes too.
    carryNew(true);
    outcome_.finished = nobodyWrites(oldFd_, device_, inode_);
    if (outcome_.finished) {
        carryNew(false);
    }
    return outcome_.finished;
}

LateLines ReplacedList::carryUntilClosed(int boundMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    OldFileEvents events(oldFd_);
    while (!look()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            outcome_.stillWriting = writersOf(device_, inode_);
            struct stat info {};
            if (::fstat(oldFd_, &info) == 0 && static_cast<std::uint64_t>(info.st_size) > offset_) {
                outcome_.unfinished = static_cast<std::uint64_t>(info.st_size) - offset_;
            }
            break;
        }
        events.wait(static_cast<int>(std::min<long long>(left, kLookMs)));
    }
    return outcome_;
}

// The bytes of the old file past what is carried; while someone still
// writes there, only up to its last line end, so that a line is never cut
// in two by another writer's line in the new list.
void ReplacedList::carryNew(bool wholeLinesOnly) {
    struct stat info {};
    if (outcome_.error != 0 || ::fstat(oldFd_, &info) != 0 ||
        static_cast<std::uint64_t>(info.st_size) <= offset_) {
        return;
    }
    std::string bytes;
    if (::lseek(oldFd_, static_cast<off_t>(offset_), SEEK_SET) < 0 || readAll(oldFd_, bytes) != 0) {
        return;
    }
    if (wholeLinesOnly) {
        const auto lastEnd = bytes.rfind('\n');
        bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    if (bytes.empty()) {
        return;
    }
    if (const int error = appendToList(bytes); error != 0) {
        outcome_.error = error;
        outcome_.notCarried = static_cast<std::uint64_t>(info.st_size) - offset_;
        return;
    }
    offset_ += bytes.size();
    outcome_.carried += bytes.size();
}

// Appends at the end of the list now at the name, as the BBS itself would,
// under the list's lock: a save holds it from its last look at the list to
// its rename, so the bytes go either into the list it reads or into the one
// it put in place, never into one it is about to replace.
int ReplacedList::appendToList(std::string_view bytes) {
    for (int attempt = 0; attempt < kAppendAttempts; ++attempt) {
        const int fd =
            ::openat(directoryFd_, name_.c_str(),
                     O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return lastError();
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return kNotRegularFile;
        }
        if (!lockExclusively(fd)) {
            ::close(fd);
            return EWOULDBLOCK;
        }
        struct stat atName {};
        if (::fstatat(directoryFd_, name_.c_str(), &atName, AT_SYMLINK_NOFOLLOW) != 0 ||
            !sameFile(atName, opened)) {
            ::close(fd);  // replaced meanwhile: the new one gets the bytes
            continue;
        }
        return syncAndClose(fd, writeAll(fd, bytes) ? 0 : lastError());
    }
    return EAGAIN;
}

}  // namespace quorbel::platform
