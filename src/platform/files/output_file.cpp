#include "platform/files/output_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/posix_helpers.hpp"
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

int OutputFile::open(const std::string& path) {
    // A write-protected file, or a directory, is never replaced.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            return EISDIR;
        }
        if ((existing.st_mode & S_IWUSR) == 0) {
            return EACCES;
        }
    }
    // Killed runs leave their temporary files here; the next listing clears
    // those that are old enough.
    removeStaleTemporariesIn(directoryOf(path));
    TemporaryFile temporary = createTemporaryBeside(path);
    if (temporary.fd < 0) {
        return temporary.error;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(temporary.fd, 0666 & ~mask);
    fd_ = temporary.fd;
    temporaryPath_ = std::move(temporary.path);
    path_ = path;
    error_ = 0;
    buffer_.reserve(kBufferSize);
    return 0;
}

void OutputFile::write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) {
        flush();
    }
}

void OutputFile::flush() {
    std::string_view pending = buffer_;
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
    buffer_.clear();
}

int OutputFile::commit() {
    if (fd_ < 0) {
        return EBADF;
    }
    flush();
    if (error_ == 0 && ::fsync(fd_) != 0) {
        error_ = errno;
    }
    if (::close(fd_) != 0 && error_ == 0) {
        error_ = errno;
    }
    fd_ = -1;
    if (error_ == 0 && ::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
    }
    if (error_ != 0) {
        ::unlink(temporaryPath_.c_str());
    }
    forgetTemporary(temporaryPath_);
    return error_;
}

}  // namespace quorbel::platform
