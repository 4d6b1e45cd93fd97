#include "platform/files/lists/list_stream.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/files/descriptor_io.hpp"

namespace quorbel::platform {

namespace {

constexpr std::size_t kCountPiece = std::size_t{1} << 20;

}  // namespace

ListFileStream::ListFileStream(const std::string& path, std::uint64_t sizeLimit) {
    struct stat info {};
    fd_ = openRegularFile(path, info);
    if (fd_ < 0) {
        error_ = -fd_;
        fd_ = -1;
        return;
    }
    // Asked before a byte is read: a sparse file of gigabytes costs nothing.
    if (sizeLimit != 0 && static_cast<std::uint64_t>(info.st_size) > sizeLimit) {
        error_ = EFBIG;
        return;
    }
    // The time is taken before reading, as readListFile does: a line
    // appended meanwhile shows as a change, and the save compares the bytes.
    size_ = static_cast<std::uint64_t>(info.st_size);
    device_ = static_cast<std::uint64_t>(info.st_dev);
    inode_ = static_cast<std::uint64_t>(info.st_ino);
    modifiedSeconds_ = info.st_mtim.tv_sec;
    modifiedNanoseconds_ = info.st_mtim.tv_nsec;
}

ListFileStream::~ListFileStream() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int ListFileStream::countLineFeeds(std::size_t& lineFeeds) {
    lineFeeds = 0;
    // No larger than the list: a board of many small lists reads each one.
    std::string piece(static_cast<std::size_t>(std::min<std::uint64_t>(kCountPiece, size_)), '\0');
    for (std::uint64_t at = 0; at < size_;) {
        const ssize_t got =
            ::pread(fd_, piece.data(),
                    static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), size_ - at)),
                    static_cast<off_t>(at));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (got == 0) {
            break;
        }
        lineFeeds += static_cast<std::size_t>(std::count(piece.data(), piece.data() + got, '\n'));
        at += static_cast<std::uint64_t>(got);
    }
    return 0;
}

long long ListFileStream::readMore(std::string& buffer, std::size_t most) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(most, size_ - offset_));
    if (wanted == 0) {
        return 0;
    }
    const std::size_t start = buffer.size();
    buffer.resize(start + wanted);
    ssize_t got = -1;
    do {
        got = ::pread(fd_, buffer.data() + start, wanted, static_cast<off_t>(offset_));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int error = lastError();
        buffer.resize(start);
        return -error;
    }
    buffer.resize(start + static_cast<std::size_t>(got));
    hasher_.add(std::string_view(buffer).substr(start));
    offset_ += static_cast<std::uint64_t>(got);
    if (got == 0) {
        size_ = offset_;  // shortened meanwhile: what was read is the list
    }
    return got;
}

FileIdentity ListFileStream::identity() const {
    FileIdentity identity;
    identity.present = true;
    identity.device = device_;
    identity.inode = inode_;
    identity.size = offset_;
    identity.modifiedSeconds = modifiedSeconds_;
    identity.modifiedNanoseconds = modifiedNanoseconds_;
    identity.hash = hasher_.value();
    return identity;
}

}  // namespace quorbel::platform
