/*
 * Replays test bursts byte by byte, ending each burst with one -1 when a timeout is given.
 */
#include "platform/terminal/byte_source.hpp"

#include <utility>

namespace quorbel::platform {

StringByteSource::StringByteSource(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

int StringByteSource::nextByte(int timeoutMs) {
    while (burst_ < bursts_.size()) {
        if (offset_ < bursts_[burst_].size()) {
            // The byte goes through unsigned char, so high bytes never read as -1 or kResized.
            return static_cast<unsigned char>(bursts_[burst_][offset_++]);
        }
        ++burst_;
        offset_ = 0;
        if (timeoutMs >= 0) {
            return -1;  // the pause between two bursts
        }
    }
    return -1;
}

}  // namespace quorbel::platform
