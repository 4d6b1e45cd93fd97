// The contents of two files compared without holding either in memory: a
// 64-bit digest of each file read once, and a byte-by-byte comparison to
// confirm two equal digests. Not a security measure: only equality of
// contents is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorbel::platform {

struct ContentDigest {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const ContentDigest&) const = default;
};

// The size of the regular file at `path` (a link to one counts), or nothing
// when there is none.
std::optional<std::uint64_t> regularFileSize(const std::string& path);

// Reads the regular file at `path` once; nothing when it is not a regular
// file or cannot be read. A FIFO or a device is never waited on.
std::optional<ContentDigest> digestFile(const std::string& path);

// True when both regular files can be read and hold the same bytes.
bool sameContents(const std::string& first, const std::string& second);

}  // namespace quorbel::platform
