#include "platform/files/lists/list_append.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/files/descriptor_io.hpp"

namespace quorbel::platform {

namespace {

constexpr char kEndMark = '\x1a';
// How often the end-mark insertion starts again when the list grew between
// reading its end and writing there.
constexpr int kInsertAttempts = 5;

int readWhole(int fd, std::string& bytes) {
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        return lastError();
    }
    bytes.clear();
    return readAll(fd, bytes);
}

// CR LF unless the first line ends in a bare LF, as the reader decides.
std::string_view lineEndOf(std::string_view list) {
    const auto firstEnd = list.find('\n');
    return firstEnd != std::string_view::npos && (firstEnd == 0 || list[firstEnd - 1] != '\r')
               ? "\n"
               : "\r\n";
}

std::string withLineEnds(std::string_view lines, std::string_view lineEnd) {
    std::string out;
    for (auto cut = lines.find('\n'); cut != std::string_view::npos; cut = lines.find('\n')) {
        out += lines.substr(0, cut);
        out += lineEnd;
        lines.remove_prefix(cut + 1);
    }
    out += lines;
    return out;
}

bool writeAllAt(int fd, std::string_view data, off_t offset) {
    while (!data.empty()) {
        const ssize_t written = ::pwrite(fd, data.data(), data.size(), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

off_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

}  // namespace

ListAppender::ListAppender(const std::string& path) {
    std::string& target = path_;
    if (const int error = resolveLink(path, target); error != 0) {
        error_ = error;
        return;
    }
    struct stat info {};
    const bool existed = ::stat(target.c_str(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        error_ = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
        return;
    }
    // Read-only is refused for root too: a sysop's write-protected list is
    // never written.
    if (existed && (info.st_mode & S_IWUSR) == 0) {
        error_ = EACCES;
        return;
    }
    fd_ = ::open(target.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 0666);
    if (fd_ < 0) {
        error_ = lastError();
        return;
    }
    created_ = !existed;
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = kNotRegularFile;
        ::close(fd_);
        fd_ = -1;
    }
}

ListAppender::~ListAppender() {
    if (fd_ < 0) {
        return;
    }
    // A list made only for a line that never came is taken away again,
    // while nobody else has written to it.
    if (created_ && !appended_ && sizeOf(fd_) == 0) {
        ::unlink(path_.c_str());
    }
    ::close(fd_);
}

ListAppendResult ListAppender::append(std::string_view lines) {
    ListAppendResult result = appendLocked(lines);
    // The file may take long to move after its line: other runs need not
    // wait for it.
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
    }
    return result;
}

ListAppendResult ListAppender::appendLocked(std::string_view lines) {
    ListAppendResult result;
    if (fd_ < 0) {
        result.error = error_ != 0 ? error_ : EBADF;
        return result;
    }
    if (!lockExclusively(fd_)) {
        result.error = EWOULDBLOCK;
        return result;
    }
    std::string insertion;
    off_t at = 0;
    bool beforeMark = false;
    for (int attempt = 0; attempt < kInsertAttempts; ++attempt) {
        if (const int error = readWhole(fd_, result.before); error != 0) {
            result.error = error;
            return result;
        }
        const std::string& before = result.before;
        const std::string_view lineEnd = lineEndOf(before);
        const std::string text = withLineEnds(lines, lineEnd);
        at = static_cast<off_t>(before.size());
        if (!before.empty() && before.back() == kEndMark) {
            // The lines go before the mark, in the list's style: a mark that
            // ended the last line's text ends the new last line the same way.
            --at;
            beforeMark = true;
            const bool markOnItsOwn = at == 0 || before[static_cast<std::size_t>(at) - 1] == '\n';
            insertion = markOnItsOwn ? text + std::string(lineEnd) : std::string(lineEnd) + text;
            insertion += kEndMark;
            // The BBS appends without asking: only write over the mark
            // while it is still the last byte.
            if (sizeOf(fd_) != static_cast<off_t>(before.size())) {
                continue;
            }
            const int flags = ::fcntl(fd_, F_GETFL);
            ::fcntl(fd_, F_SETFL, flags & ~O_APPEND);
            const bool written = writeAllAt(fd_, insertion, at);
            const int error = written ? 0 : lastError();
            if (!written) {
                // Back as it was: the mark in its place, nothing after it.
                writeAllAt(fd_, std::string_view(&kEndMark, 1), at);
                ::ftruncate(fd_, static_cast<off_t>(before.size()));
            }
            ::fcntl(fd_, F_SETFL, flags);
            if (!written) {
                result.error = error;
                return result;
            }
        } else {
            beforeMark = false;
            insertion = !before.empty() && before.back() != '\n' ? std::string(lineEnd) : "";
            insertion += text;
            insertion += lineEnd;
            if (!writeAll(fd_, insertion)) {
                result.error = lastError();
                // Only what this append wrote is cut off again.
                const off_t now = sizeOf(fd_);
                if (now > at && now <= at + static_cast<off_t>(insertion.size())) {
                    ::ftruncate(fd_, at);
                }
                return result;
            }
        }
        if (::fsync(fd_) != 0) {
            result.error = lastError();
            return result;
        }
        appended_ = true;
        break;
    }
    if (!appended_) {
        result.error = EAGAIN;
        return result;
    }
    // Upload lines written between the read and the append stand before
    // this line: the list as this run knows it ends with the line.
    struct stat info {};
    std::string now;
    if (::fstat(fd_, &info) != 0 || readWhole(fd_, now) != 0) {
        return result;
    }
    const auto found = now.find(insertion, static_cast<std::size_t>(at));
    if (found == std::string::npos || now.compare(0, static_cast<std::size_t>(at), result.before, 0,
                                                  static_cast<std::size_t>(at)) != 0) {
        return result;
    }
    if (beforeMark && found != static_cast<std::size_t>(at)) {
        return result;
    }
    // Over the mark the list as read stays `before`: the line took the
    // mark's place and the mark came after it.
    if (!beforeMark) {
        result.before = now.substr(0, found);
    }
    result.after = now.substr(0, found + insertion.size());
    result.identity.present = true;
    result.identity.device = static_cast<std::uint64_t>(info.st_dev);
    result.identity.inode = static_cast<std::uint64_t>(info.st_ino);
    result.identity.size = result.after.size();
    result.identity.modifiedSeconds = info.st_mtim.tv_sec;
    result.identity.modifiedNanoseconds = info.st_mtim.tv_nsec;
    result.identity.hash = contentHash(result.after);
    return result;
}

int ListAppender::takeBack(const ListAppendResult& appended) {
    if (fd_ < 0 || !appended.identity.present) {
        return EBUSY;
    }
    if (!lockExclusively(fd_)) {
        return EWOULDBLOCK;
    }
    struct Unlock {
        int fd;
        ~Unlock() { ::flock(fd, LOCK_UN); }
    } unlock{fd_};
    struct stat atPath {};
    struct stat opened {};
    if (::stat(path_.c_str(), &atPath) != 0 || ::fstat(fd_, &opened) != 0 ||
        atPath.st_dev != opened.st_dev || atPath.st_ino != opened.st_ino) {
        return EBUSY;  // a save put another list in its place, line and all
    }
    std::string now;
    if (const int error = readWhole(fd_, now); error != 0) {
        return error;
    }
    if (now != appended.after) {
        return EBUSY;  // the BBS wrote after the line: it stays
    }
    const std::string& before = appended.before;
    std::size_t same = 0;
    while (same < before.size() && same < now.size() && before[same] == now[same]) {
        ++same;
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    ::fcntl(fd_, F_SETFL, flags & ~O_APPEND);
    int error = writeAllAt(fd_, std::string_view(before).substr(same), static_cast<off_t>(same))
                    ? 0
                    : lastError();
    ::fcntl(fd_, F_SETFL, flags);
    if (error == 0 && ::ftruncate(fd_, static_cast<off_t>(before.size())) != 0) {
        error = lastError();
    }
    if (error == 0 && ::fsync(fd_) != 0) {
        error = lastError();
    }
    if (error == 0) {
        appended_ = false;  // a list made for the line goes again
    }
    return error;
}

std::optional<std::string> appendedSinceRead(const FileIdentity& read,
                                             const ListAppendResult& result) {
    if (!result.identity.present) {
        return std::nullopt;
    }
    if (!read.present) {
        return result.before;
    }
    if (read.device != result.identity.device || read.inode != result.identity.inode ||
        result.before.size() < read.size ||
        contentHash(std::string_view(result.before).substr(0, read.size)) != read.hash) {
        return std::nullopt;
    }
    return result.before.substr(read.size);
}

}  // namespace quorbel::platform
