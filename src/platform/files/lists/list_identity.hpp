// Which file a list was read from and what it held then: a save writes
// only over that very file, and tells what was appended to it since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct stat;

namespace quorbel::platform {

// The file a list was read from and what it held then.
struct FileIdentity {
    bool present = false;  // false: there was no file to read
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;  // bytes read
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::size_t hash = 0;  // of the bytes read
};

// The hash a FileIdentity keeps of the bytes read.
std::size_t contentHash(std::string_view bytes);

// The identity of the file `info` describes, holding `bytes`.
FileIdentity identityOf(const struct stat& info, std::string_view bytes);

// Reads the regular file at `path` (through a link) and records its
// identity. 0 or the error number; nothing is read from a FIFO or a device,
// nor from a file larger than `sizeLimit` bytes when that is not 0 (EFBIG).
[[nodiscard]] int readListFile(const std::string& path, std::string& contents,
                               FileIdentity& identity, std::uint64_t sizeLimit = 0);

}  // namespace quorbel::platform
