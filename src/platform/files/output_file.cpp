#include "platform/files/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/temp_files.hpp"

namespace quorbel::platform {

namespace {

constexpr std::size_t kBufferSize = 1 << 18;

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporaryPath_.c_str());
        forgetTemporary(temporaryPath_);
    }
}

int OutputFile::open(const std::string& path, StaleTemporaries stale) {
    // A sysop may link a listing into a web or download directory: the
    // file it leads to is the one replaced.
    std::string target;
    if (const int error = resolveLink(path, target); error != 0) {
        return error;
    }
    // A write-protected file, or a directory, is never replaced.
    struct stat existing {};
    const bool hadFile = ::stat(target.c_str(), &existing) == 0;
    if (hadFile && !S_ISREG(existing.st_mode)) {
        return EISDIR;
    }
    if (hadFile && (existing.st_mode & S_IWUSR) == 0) {
        return EACCES;
    }
    // Killed runs leave their temporary files here; the next listing clears
    // those that are old enough.
    if (stale == StaleTemporaries::kRemove) {
        removeStaleTemporariesIn(directoryOf(target));
    }
    TemporaryFile temporary = createTemporaryBeside(target);
    if (temporary.fd < 0) {
        return temporary.error;
    }
    // A listing the sysop keeps private (0600) stays so.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(temporary.fd, hadFile ? existing.st_mode & 07777 : 0666 & ~mask) != 0) {
        const int error = lastError();
        ::close(temporary.fd);
        ::unlink(temporary.path.c_str());
        forgetTemporary(temporary.path);
        return error;
    }
    if (hadFile) {
        // Keeping the owner works for root only; anyone else keeps their own.
        [[maybe_unused]] const int ignored =
            ::fchown(temporary.fd, existing.st_uid, existing.st_gid);
    }
    fd_ = temporary.fd;
    temporaryPath_ = std::move(temporary.path);
    path_ = std::move(target);
    error_ = 0;
    buffer_.reserve(kBufferSize);
    return 0;
}

void OutputFile::write(std::string_view bytes) {
    // A large piece (a listing's whole area) goes out as it is rather than
    // be copied through the buffer.
    if (bytes.size() >= kBufferSize / 4) {
        flush();
        writeOut(bytes);
        return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) {
        flush();
    }
}

void OutputFile::flush() {
    writeOut(buffer_);
    buffer_.clear();
}

void OutputFile::writeOut(std::string_view bytes) {
    std::string_view pending = bytes;
    while (!pending.empty() && error_ == 0 && fd_ >= 0) {
        const ssize_t written = ::write(fd_, pending.data(), pending.size());
        if (written < 0) {
            if (errno != EINTR) {
                error_ = errno;
            }
            continue;
        }
        pending.remove_prefix(static_cast<std::size_t>(written));
    }
    if (error_ == 0 && fd_ >= 0 && !bytes.empty()) {
        // The disk starts on what is written while the rest is made, so
        // that the sync before the rename has little left to wait for.
        // Only a hint: a file system without it syncs it all at the end.
        ::sync_file_range(fd_, static_cast<off_t>(flushed_), static_cast<off_t>(bytes.size()),
                          SYNC_FILE_RANGE_WRITE);
        flushed_ += bytes.size();
    }
}

int OutputFile::commit() {
    if (fd_ < 0) {
        return EBADF;
    }
    flush();
    TemporaryFile temporary{fd_, temporaryPath_, 0};
    fd_ = -1;
    error_ = commitTemporary(temporary, path_, error_);
    if (error_ == 0) {
        syncDirectory(directoryOf(path_));
    }
    return error_;
}

int OutputFile::closeUnplaced(std::string& temporaryPath, std::string& path) {
    if (fd_ < 0) {
        return EBADF;
    }
    flush();
    if (::close(fd_) != 0 && error_ == 0) {
        error_ = lastError();
    }
    fd_ = -1;
    if (error_ != 0) {
        ::unlink(temporaryPath_.c_str());
        forgetTemporary(temporaryPath_);
        return error_;
    }
    temporaryPath = std::move(temporaryPath_);
    path = std::move(path_);
    return 0;
}

}  // namespace quorbel::platform
