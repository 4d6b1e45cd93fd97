#include "platform/files/lists/content_hash.hpp"

#include <algorithm>
#include <cstring>

namespace quorbel::platform {

namespace {

std::uint64_t finalMix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

}  // namespace

void ContentHasher::mix(std::uint64_t word) {
    state_ = (state_ ^ (word * 0x87c37b91114253d5ULL)) * 0x4cf5ad432745937fULL;
    state_ ^= state_ >> 29;
}

void ContentHasher::add(std::string_view bytes) {
    length_ += bytes.size();
    // Words are taken at the same places of the whole text whatever the
    // pieces: a piece's last bytes wait for the next one.
    if (pendingCount_ != 0 && pendingCount_ < sizeof pending_) {
        const std::size_t take = std::min(sizeof pending_ - pendingCount_, bytes.size());
        std::memcpy(pending_ + pendingCount_, bytes.data(), take);
        pendingCount_ += take;
        bytes.remove_prefix(take);
        if (pendingCount_ == sizeof pending_) {
            std::uint64_t word = 0;
            std::memcpy(&word, pending_, sizeof word);
            mix(word);
            pendingCount_ = 0;
        }
    }
    while (bytes.size() >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data(), sizeof word);
        mix(word);
        bytes.remove_prefix(sizeof word);
    }
    // Fewer than eight bytes are left, and nothing waits any more when any
    // are: they wait for the next piece.
    if (!bytes.empty()) {
        std::memcpy(pending_, bytes.data(), bytes.size());
        pendingCount_ = bytes.size();
    }
}

std::size_t ContentHasher::value() const {
    std::uint64_t last = 0;
    std::memcpy(&last, pending_, pendingCount_);
    std::uint64_t state = (state_ ^ (last * 0x87c37b91114253d5ULL)) * 0x4cf5ad432745937fULL;
    return static_cast<std::size_t>(finalMix(state ^ length_));
}

}  // namespace quorbel::platform
