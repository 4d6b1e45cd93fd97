// A files.bbs that a save has just replaced by rename. A BBS that opened
// the old file before the rename goes on writing its upload lines there;
// they are carried over to the end of the list now at the name, in order,
// until nobody holds the old file open for writing any more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/lists/file_writers.hpp"

namespace quorbel::platform {

// What became of the lines written to a replaced list.
struct LateLines {
    bool finished = false;      // nobody writes there any more: all is carried
    std::uint64_t carried = 0;  // bytes appended to the list
    // When the wait ended first: who still writes to the old file, and the
    // bytes of a line it had not finished (not carried).
    std::vector<FileWriter> stillWriting;
    std::uint64_t unfinished = 0;
    // The list could not be appended to: why, and the bytes not carried.
    int error = 0;
    std::uint64_t notCarried = 0;
};

class ReplacedList {
  public:
    // Takes over `oldFd` (the old file, open for reading), whose first
    // `carried` bytes the new list holds already. The list is `name` in the
    // directory `directoryFd` (duplicated here); `path` names it in messages.
    ReplacedList(int oldFd, std::uint64_t carried, int directoryFd, std::string name,
                 std::string path);
    ~ReplacedList();
    ReplacedList(const ReplacedList&) = delete;
    ReplacedList& operator=(const ReplacedList&) = delete;

    // One look: carries the whole lines that came, or everything when
    // nobody holds the old file for writing any more; true then.
    [[nodiscard]] bool look();

    // Looks whenever the old file is written or closed, until nobody holds
    // it for writing or `boundMs` milliseconds have passed.
    LateLines carryUntilClosed(int boundMs);

    const std::string& path() const { return path_; }

  private:
    void carryNew(bool wholeLinesOnly);
    [[nodiscard]] int appendToList(std::string_view bytes);

    int oldFd_ = -1;
    int directoryFd_ = -1;
    std::string name_;
    std::string path_;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::uint64_t offset_ = 0;  // of the old file: carried up to here
    LateLines outcome_;
};

}  // namespace quorbel::platform
