// The hash a list's identity keeps of the bytes read, made a piece at a
// time: a list is read in pieces, and the save hashes it whole, and both
// must come to the same value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel::platform {

class ContentHasher {
  public:
    void add(std::string_view bytes);
    std::size_t value() const;

  private:
    void mix(std::uint64_t word);

    std::uint64_t state_ = 0x9e3779b97f4a7c15ULL;
    std::uint64_t length_ = 0;
    unsigned char pending_[8] = {};
    std::size_t pendingCount_ = 0;
};

}  // namespace quorbel::platform
