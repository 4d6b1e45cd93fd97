// Whole files at once: reading one, replacing one so that it is always
// either the old or the new one, and appending to one.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel::platform {

// Replaces the file at `path` (through a symbolic link: the file it points
// to) with `contents`, as an OutputFile does: written to a temporary file
// beside it, checked, given the old file's permission bits (and owner where
// allowed), synced, renamed into place, and the directory synced. On any
// error the old file is left as it was, the temporary file is removed, and
// the error number is returned. A read-only file, a directory and a link
// that leads nowhere are refused.
[[nodiscard]] int replaceFile(const std::string& path, std::string_view contents);

// Appends `contents` to the file at `path` (creating it), checking the write
// and the close. A read-only file is refused.
[[nodiscard]] int appendToFile(const std::string& path, std::string_view contents);

// The error number for a path that is there but is no regular file (a
// FIFO, a device, a socket): such a file is never read. errorText says so.
inline constexpr int kNotRegularFile = EBADFD;

// The error number for a symbolic link whose target is not there: it is
// reported, never replaced by a file of its own. errorText says so.
inline constexpr int kDanglingLink = ENOLINK;

// Reads a whole regular file. Returns 0 or the error number; a FIFO or a
// device is refused at once with kNotRegularFile, a directory with EISDIR,
// and a file larger than `sizeLimit` bytes (0: no limit) with EFBIG before a
// byte is read.
[[nodiscard]] int readWholeFile(const std::string& path, std::string& contents,
                                std::uint64_t sizeLimit = 0);

// Reads at most `limit` bytes from the start of the regular file at `path`
// without following a symbolic link in its last component (a link is
// refused with ELOOP), for files that outside input put there: a file of
// an archive from an upload. 0 or the error number.
[[nodiscard]] int readRegularFilePrefix(const std::string& path, std::size_t limit,
                                        std::string& contents);

}  // namespace quorbel::platform
