#include "filelist/text_arena.hpp"

#include <algorithm>
#include <cstring>

namespace quorbel::filelist {

char* TextArena::roomFor(std::size_t size) {
    if (blocks_.empty() || capacity_ - used_ < size) {
        // Blocks double from a small first one, so that an area with a few
        // such texts (most areas) holds little room it does not use; a text
        // longer than a block gets a block of its own size.
        const std::size_t next =
            blocks_.empty() ? kFirstBlock : std::min(2 * capacity_, kLastBlock);
        capacity_ = std::max(next, size);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(capacity_));
        used_ = 0;
    }
    char* room = blocks_.back().get() + used_;
    used_ += size;
    return room;
}

std::string_view TextArena::add(std::string_view text, std::string_view more) {
    char* room = roomFor(text.size() + more.size());
    if (!text.empty()) {
        std::memcpy(room, text.data(), text.size());
    }
    if (!more.empty()) {
        std::memcpy(room + text.size(), more.data(), more.size());
    }
    return {room, text.size() + more.size()};
}

std::string_view TextArena::extend(std::string_view text, std::string_view more) {
    const bool endsLastBlock = !blocks_.empty() && !text.empty() &&
                               text.data() + text.size() == blocks_.back().get() + used_;
    if (endsLastBlock && capacity_ - used_ >= more.size()) {
        if (!more.empty()) {
            std::memcpy(blocks_.back().get() + used_, more.data(), more.size());
        }
        used_ += more.size();
        return {text.data(), text.size() + more.size()};
    }
    return add(text, more);
}

}  // namespace quorbel::filelist
