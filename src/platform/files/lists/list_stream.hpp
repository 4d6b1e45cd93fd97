// Reading a list file a piece at a time, so that a large list never sits in
// memory whole beside the entries made from it. The identity recorded is
// the one readListFile records for the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/lists/content_hash.hpp"
#include "platform/files/lists/live_list_save.hpp"

namespace quorbel::platform {

class ListFileStream {
  public:
    // Opens the regular file at `path` (through a link). error() tells why
    // not: as readListFile, EFBIG for a file larger than `sizeLimit` bytes
    // (0: no limit).
    ListFileStream(const std::string& path, std::uint64_t sizeLimit);
    ~ListFileStream();
    ListFileStream(const ListFileStream&) = delete;
    ListFileStream& operator=(const ListFileStream&) = delete;

    int error() const { return error_; }

    // The bytes there were when the file was opened: what is read.
    std::uint64_t size() const { return size_; }

    // The line feeds among the bytes there were when the file was opened
    // (read once; later reads start at the beginning again). 0 or the error.
    [[nodiscard]] int countLineFeeds(std::size_t& lineFeeds);

    // Appends up to `most` further bytes of those to `buffer`: how many, 0
    // at their end, or minus the error number.
    long long readMore(std::string& buffer, std::size_t most);

    // What was read so far, as readListFile records it.
    FileIdentity identity() const;

  private:
    int fd_ = -1;
    int error_ = 0;
    std::uint64_t size_ = 0;  // when opened: what is read
    std::uint64_t offset_ = 0;
    std::int64_t modifiedSeconds_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    ContentHasher hasher_;
};

}  // namespace quorbel::platform
