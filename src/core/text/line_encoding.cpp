/*
 * Classifies lines for the text layer. hasHighBytes scans eight bytes at a time for a set top bit,
 * and isValidUtf8 walks the text with utf8proc_iterate. lineEncoding calls a line UTF-8 only when
 * both tests pass, so pure ASCII and malformed lines read as code page 437. utf8CharAt decodes one
 * character at a byte offset.
 */
#include "core/text/line_encoding.hpp"

#include <utf8proc.h>

#include <cstring>

namespace quorbel::text {

bool hasHighBytes(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word;
        // memcpy loads the eight bytes without depending on their alignment.
        std::memcpy(&word, at, sizeof word);
        if ((word & kHighBits) != 0) {
            return true;
        }
    }
    // The last seven or fewer bytes are tested one at a time.
    for (; left > 0; ++at, --left) {
        if ((static_cast<unsigned char>(*at) & 0x80) != 0) {
            return true;
        }
    }
    return false;
}

bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t at = 0;
    while (at < text.size()) {
        // ASCII bytes are skipped without a call to utf8proc.
        if (bytes[at] < 0x80) {
            ++at;
            continue;
        }
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(
            bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
        // A malformed or cut-off sequence gives a non-positive length or a negative code point.
        if (length <= 0 || codePoint < 0) {
            return false;
        }
        at += static_cast<std::size_t>(length);
    }
    return true;
}

Encoding lineEncoding(std::string_view line) {
    return hasHighBytes(line) && isValidUtf8(line) ? Encoding::kUtf8 : Encoding::kCp437;
}

Utf8Char utf8CharAt(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    // The caller must keep at below text.size(): the byte there is read unchecked.
    if (bytes[at] < 0x80) {
        return {bytes[at], 1};
    }
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
    if (length <= 0 || codePoint < 0) {
        // A bad sequence reads as U+FFFD one byte long, so callers step past just that byte.
        // addUtf8Line treats a high byte of length 1 as a sign that the line is not UTF-8.
        return {0xFFFD, 1};
    }
    return {static_cast<char32_t>(codePoint), static_cast<int>(length)};
}

}  // namespace quorbel::text
