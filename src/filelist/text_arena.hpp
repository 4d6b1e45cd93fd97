// TextArena: the texts a reading makes rather than finds in the bytes it
// read (wildcard members' names, extended descriptions), kept in blocks so
// that a board of millions of them costs no allocation each. A text's view
// stays valid as long as the arena.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace quorbel::filelist {

class TextArena {
  public:
    // A copy of `text` (of the pieces, one after the other).
    std::string_view add(std::string_view text, std::string_view more = {});
    // `text` (one of this arena's) lengthened by `more`: in its place when
    // it ends the last block and the block has room, else copied whole.
    std::string_view extend(std::string_view text, std::string_view more);

  private:
    static constexpr std::size_t kFirstBlock = 1024;
    static constexpr std::size_t kLastBlock = 64 * 1024;

    // Room for `size` more bytes at the end of the last block.
    char* roomFor(std::size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;      // bytes used of the last block
    std::size_t capacity_ = 0;  // its size
};

}  // namespace quorbel::filelist
