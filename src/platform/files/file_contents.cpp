/*
 * Compares file contents in 64 KiB chunks without loading whole files. digestFile folds every byte
 * into a 64-bit FNV-1a hash beside a byte count, and sameContents reads two files side by side,
 * chunk against chunk. Both open through ReadOnlyFile, which goes through openRegularFile and
 * closes its descriptor when it leaves scope.
 */
#include "platform/files/file_contents.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/descriptor_io.hpp"

namespace quorbel::platform {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// An open regular file, closed with its scope.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path) {
        struct stat info {};
        // openRegularFile gives minus an error number on failure; max collapses every such value
        // to -1, so isOpen only tells open from not open.
        fd_ = std::max(openRegularFile(path, info), -1);
    }
    ~ReadOnlyFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // The bytes read into `data`; 0 at the end, -1 on an error.
    long read(char* data, std::size_t size) {
        // Only an interrupted read is retried; end of file and every other error return at once.
        for (;;) {
            const ssize_t got = ::read(fd_, data, size);
            if (got >= 0 || errno != EINTR) {
                return static_cast<long>(got);
            }
        }
    }

  private:
    int fd_ = -1;
};

// Fills `buffer` as far as the file goes; false on an error.
bool readFull(ReadOnlyFile& file, std::vector<char>& buffer, std::size_t& filled) {
    filled = 0;
    // A short read is not the end: reads go on until the buffer is full or read returns 0. Both
    // buffers therefore always cover the same offsets, whatever sizes each read returns.
    while (filled < buffer.size()) {
        const long got = file.read(buffer.data() + filled, buffer.size() - filled);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::optional<std::uint64_t> regularFileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<ContentDigest> digestFile(const std::string& path) {
    ReadOnlyFile file(path);
    if (!file.isOpen()) {
        return std::nullopt;
    }
    // An empty file gives size 0 with the hash left at the FNV offset basis.
    ContentDigest digest{0, kFnvOffset};
    std::vector<char> buffer(kChunk);
    for (;;) {
        const long got = file.read(buffer.data(), buffer.size());
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return digest;
        }
        for (long i = 0; i < got; ++i) {
            digest.hash =
                (digest.hash ^ static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)])) *
                kFnvPrime;
        }
        digest.size += static_cast<std::uint64_t>(got);
    }
}

bool sameContents(const std::string& first, const std::string& second) {
    ReadOnlyFile a(first);
    ReadOnlyFile b(second);
    // A file that cannot be opened makes the answer false, even when neither file exists.
    if (!a.isOpen() || !b.isOpen()) {
        return false;
    }
    std::vector<char> bufferA(kChunk);
    std::vector<char> bufferB(kChunk);
    for (;;) {
        std::size_t filledA = 0;
        std::size_t filledB = 0;
        if (!readFull(a, bufferA, filledA) || !readFull(b, bufferB, filledB) ||
            filledA != filledB || std::memcmp(bufferA.data(), bufferB.data(), filledA) != 0) {
            return false;
        }
        // The fills were equal, so 0 means both files ended together. A file longer than the other
        // shows up earlier as unequal fills.
        if (filledA == 0) {
            return true;
        }
    }
}

}  // namespace quorbel::platform
