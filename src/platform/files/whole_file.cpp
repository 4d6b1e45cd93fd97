/*
 * Reads, replaces and appends to whole files through raw descriptors. openRegularFile is the one
 * gate for reading: it opens without blocking, refuses anything but a regular file, then restores
 * blocking mode. readRegularFile adds a size check and hands the descriptor to readAll, while
 * readRegularFilePrefix reads a bounded prefix itself. Errors travel as positive error numbers,
 * except from openRegularFile, which returns a negated one in place of a descriptor.
 */
#include "platform/files/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/output_file.hpp"

namespace quorbel::platform {

// A failed write is not returned here: the result is what commit gives.
int replaceFile(const std::string& path, std::string_view contents) {
    OutputFile file;
    if (const int error = file.open(path); error != 0) {
        return error;
    }
    file.write(contents);
    return file.commit();
}

int appendToFile(const std::string& path, std::string_view contents) {
    struct stat info {};
    // Only the owner-write bit decides, even for a privileged caller; a missing file fails stat
    // and goes on to be created with mode 0666 less the umask.
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0) {
        return EACCES;
    }
    // Without O_NONBLOCK a FIFO would wait for a reader for ever.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return lastError();
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return kNotRegularFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Blocking mode is restored just above, so writeAll waits on a full disk buffer rather than
    // seeing EAGAIN; a close error is kept only when the write itself succeeded.
    int error = writeAll(fd, contents) ? 0 : lastError();
    if (::close(fd) != 0 && error == 0) {
        error = lastError();
    }
    return error;
}

// Returns the open descriptor, or a negated error number that callers turn positive; with
// LastLink::kRefuse a link in the last component fails with ELOOP.
int openRegularFile(const std::string& path, struct stat& info, LastLink lastLink) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer for ever; a
    // device may give bytes without end. Only a regular file is read.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (lastLink == LastLink::kRefuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        return -lastError();
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
        ::close(fd);
        return -error;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int readAll(int fd, std::string& contents, std::size_t expected) {
    // Read straight into the string: room for the expected size and a byte
    // more, so that the end shows without another round; more as it grows.
    std::size_t used = 0;
    // For a 10000-byte file the string starts at 10001 bytes: the first read returns 10000, the
    // next returns 0, and the string is cut back to 10000. An empty file gets 4096, and a file
    // that grew meanwhile doubles the string as often as needed.
    contents.resize(std::max<std::size_t>(expected + 1, 4096));
    for (;;) {
        if (used == contents.size()) {
            contents.resize(2 * contents.size());
        }
        const ssize_t got = ::read(fd, contents.data() + used, contents.size() - used);
        if (got == 0) {
            contents.resize(used);
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = lastError();
            contents.clear();
            return error;
        }
        used += static_cast<std::size_t>(got);
    }
}

int readRegularFile(const std::string& path, std::string& contents, struct stat& info,
                    std::uint64_t sizeLimit) {
    const int fd = openRegularFile(path, info);
    if (fd < 0) {
        return -fd;
    }
    // Asked before a byte is read: a sparse file of gigabytes costs nothing.
    if (sizeLimit != 0 && static_cast<std::uint64_t>(info.st_size) > sizeLimit) {
        ::close(fd);
        // The limit is compared with the size fstat saw at open; bytes appended after that are
        // still read to the end.
        return EFBIG;
    }
    const int error = readAll(fd, contents, static_cast<std::size_t>(info.st_size));
    ::close(fd);
    return error;
}

int readWholeFile(const std::string& path, std::string& contents, std::uint64_t sizeLimit) {
    struct stat info {};
    return readRegularFile(path, contents, info, sizeLimit);
}

int readRegularFilePrefix(const std::string& path, std::size_t limit, std::string& contents) {
    contents.clear();
    struct stat info {};
    const int fd = openRegularFile(path, info, LastLink::kRefuse);
    if (fd < 0) {
        return -fd;
    }
    char buffer[16384];
    int error = 0;
    // A limit of 0 reads nothing; on a read error the bytes read so far stay in contents beside
    // the returned error number.
    while (contents.size() < limit) {
        const std::size_t wanted = std::min(sizeof buffer, limit - contents.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = lastError();
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return error;
}

}  // namespace quorbel::platform
