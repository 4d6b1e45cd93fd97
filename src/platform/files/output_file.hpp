// OutputFile: a file written front to back (the listings, a replaced file),
// built under a temporary name beside its place and renamed into place only
// when all of it was written, so that a reader never sees half a file and a
// full disk leaves the previous one. A symbolic link in its place is kept:
// the file it points to is the one replaced, with its mode and owner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel::platform {

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the file that will take the place of `path` (through a link:
    // of its target, resolved here once). 0 or an error number; a read-only
    // file, a directory and a link to one, and a link that leads nowhere
    // (kDanglingLink) are refused. Temporary files a killed run left in the
    // directory are removed first, unless the caller sees to that itself
    // (kLeave: an OutputFileSet, once per directory for many files).
    enum class StaleTemporaries { kRemove, kLeave };
    [[nodiscard]] int open(const std::string& path,
                           StaleTemporaries stale = StaleTemporaries::kRemove);
    // Buffered; the first error is remembered and returned by commit.
    void write(std::string_view bytes);
    // Writes what is buffered, syncs, closes and renames into place. 0 or an
    // error number; on error the temporary file is removed and `path` is
    // untouched.
    [[nodiscard]] int commit();
    // Writes what is buffered and closes the file, unsynced and not yet in
    // place, for an OutputFileSet: 0 with the temporary file's path and the
    // path it takes, or the error number (the temporary file then removed).
    [[nodiscard]] int closeUnplaced(std::string& temporaryPath, std::string& path);

  private:
    void flush();
    void writeOut(std::string_view bytes);

    int fd_ = -1;
    int error_ = 0;
    std::string path_;
    std::string temporaryPath_;
    std::string buffer_;
    std::uint64_t flushed_ = 0;  // bytes written so far
};

}  // namespace quorbel::platform
