// Which encoding a line of a list is read as. A line whose bytes are valid
// UTF-8 and hold at least one byte above 127 is UTF-8; every other line is
// code page 437 (pure ASCII is both). Each line is decided by itself, and
// only for showing, searching and listing it: its bytes stay as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel::text {

enum class Encoding : std::uint8_t { kCp437, kUtf8 };

// True when a byte of the text is above 127: the cheap test that keeps
// ASCII text on its old, fast way.
bool hasHighBytes(std::string_view text);

bool isValidUtf8(std::string_view text);

Encoding lineEncoding(std::string_view line);

// One UTF-8 character of valid text: its code point and its length.
struct Utf8Char {
    char32_t codePoint = 0;
    int length = 1;
};
Utf8Char utf8CharAt(std::string_view text, std::size_t at);

}  // namespace quorbel::text
