// Where the key decoder gets the bytes a terminal sends: the terminal itself
// (terminal_screen.cpp) or, in tests, a string.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorbel::platform {

// What a read gives instead of a byte when the terminal changed its size
// while a key was waited for.
inline constexpr int kResized = -2;

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // The next byte (0-255), or -1 when none came within timeoutMs, or
    // kResized; a negative timeout waits as long as it takes.
    virtual int nextByte(int timeoutMs) = 0;
};

// Bytes from strings. Each string is one burst, as a terminal sends one key;
// between bursts lies a pause longer than any timeout, so a read with a
// timeout at the end of a burst gets -1 and the next read starts the next
// burst. A read without timeout goes straight on; after the last burst
// every read gives -1.
class StringByteSource final : public ByteSource {
  public:
    explicit StringByteSource(std::vector<std::string> bursts);
    int nextByte(int timeoutMs) override;

  private:
    std::vector<std::string> bursts_;
    std::size_t burst_ = 0;
    std::size_t offset_ = 0;
};

}  // namespace quorbel::platform
