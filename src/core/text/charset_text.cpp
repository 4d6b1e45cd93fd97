/*
 * Converts text between code page 437 and UTF-8 one line at a time, because lineEncoding decides
 * each line's encoding by itself. UTF-8 goes to code page 437 by composing the line with utf8proc
 * and mapping each code point through the platform table. A code point the table lacks either
 * fails the line or becomes a replacement byte. Code page 437 goes to UTF-8 byte by byte.
 * inEncoding and textForCharset apply these to whole texts, blankHighCharacters turns non-ASCII
 * characters into blanks, and characterBoundary finds a cut that splits no grapheme.
 */
#include "core/text/charset_text.hpp"

#include <utf8proc.h>

#include <cstdlib>

#include "platform/terminal/cp437.hpp"

namespace quorbel::text {

namespace {

// Calls `line(piece)` for each line of the text and appends what it gives,
// keeping the line feeds between them.
template <class Line>
std::string byLines(std::string_view text, Line line) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        // A text ending in a line feed yields a last empty piece. For example "a\n" gives "a",
        // then '\n', then line("").
        out += line(
            text.substr(from, end == std::string_view::npos ? text.size() - from : end - from));
        if (end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        from = end + 1;
    }
}

// Visits the lines as byLines splits them but builds nothing, so a caller can only inspect them.
template <class Each>
void eachLine(std::string_view text, Each each) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        each(text.substr(from, end == std::string_view::npos ? text.size() - from : end - from));
        if (end == std::string_view::npos) {
            return;
        }
        from = end + 1;
    }
}

// The line composed (NFC): precomposed letters where Unicode has them.
std::string composedForm(std::string_view line) {
    utf8proc_uint8_t* result = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(line.data()),
                     static_cast<utf8proc_ssize_t>(line.size()), &result,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // If utf8proc fails, the line is kept unchanged rather than lost.
    std::string composed =
        length >= 0 && result != nullptr
            ? std::string(reinterpret_cast<const char*>(result), static_cast<std::size_t>(length))
            : std::string(line);
    std::free(result);
    return composed;
}

// Code page 437 for the UTF-8 line; `replacement` (or failure when 0) for
// what the code page lacks.
std::optional<std::string> toCp437(std::string_view line, char replacement) {
    const std::string composed = composedForm(line);
    std::string out;
    out.reserve(composed.size());
    for (std::size_t at = 0; at < composed.size();) {
        // Characters are read from the composed copy, so a base and a combining mark that compose
        // are looked up as one code point.
        const Utf8Char ch = utf8CharAt(composed, at);
        at += static_cast<std::size_t>(ch.length);
        // ASCII code points are the same byte in both encodings.
        if (ch.codePoint < 0x80) {
            out += static_cast<char>(ch.codePoint);
            continue;
        }
        const int byte = platform::cp437FromCodePoint(ch.codePoint);
        if (byte < 0) {
            // A replacement of 0 is the strict mode: one missing character makes the whole line
            // fail.
            if (replacement == 0) {
                return std::nullopt;
            }
            out += replacement;
            continue;
        }
        out += static_cast<char>(byte);
    }
    return out;
}

}  // namespace

std::string cp437ToUtf8(std::string_view line) {
    std::string out;
    out.reserve(line.size() * 2);
    for (const char c : line) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            platform::appendUtf8(out, platform::cp437CodePoint(byte));
        }
    }
    return out;
}

std::optional<std::string> utf8ToCp437(std::string_view line) {
    return toCp437(line, 0);
}

std::string utf8ToCp437Lossy(std::string_view line) {
    // toCp437 returns nothing only when the replacement is 0, so with '?' the optional always
    // holds a value.
    return *toCp437(line, '?');
}

std::string inEncoding(std::string_view text, Encoding encoding, bool lossy) {
    if (!hasHighBytes(text)) {
        return std::string(text);
    }
    return byLines(text, [&](std::string_view line) -> std::string {
        const Encoding own = lineEncoding(line);
        // A line already in the target encoding, or pure ASCII, is copied unchanged.
        if (own == encoding || !hasHighBytes(line)) {
            return std::string(line);
        }
        if (encoding == Encoding::kUtf8) {
            return cp437ToUtf8(line);
        }
        if (lossy) {
            return utf8ToCp437Lossy(line);
        }
        std::optional<std::string> converted = utf8ToCp437(line);
        // A strict conversion that fails leaves the line in UTF-8, so no character is lost.
        return converted ? *converted : std::string(line);
    });
}

std::string textForCharset(std::string_view text, Encoding charset) {
    if (!hasHighBytes(text)) {
        return std::string(text);
    }
    Encoding target = charset;
    // A single UTF-8 line that the code page cannot hold sends every line to UTF-8. For example, a
    // text with "café" and a line holding a character absent from the table becomes two UTF-8
    // lines, not one of each.
    if (charset == Encoding::kCp437) {
        eachLine(text, [&](std::string_view line) {
            if (lineEncoding(line) == Encoding::kUtf8 && !utf8ToCp437(line)) {
                target = Encoding::kUtf8;
            }
        });
    }
    // Not lossy: once target is settled, every UTF-8 line converted to code page 437 is known to
    // fit.
    return inEncoding(text, target, false);
}

std::string blankHighCharacters(std::string_view text) {
    if (!hasHighBytes(text)) {
        return std::string(text);
    }
    return byLines(text, [](std::string_view line) {
        std::string out;
        out.reserve(line.size());
        const bool utf8 = lineEncoding(line) == Encoding::kUtf8;
        for (std::size_t at = 0; at < line.size();) {
            // In a UTF-8 line a whole character becomes one blank. For example "é" is two bytes
            // and becomes one ' '. In a code-page-437 line each high byte becomes one blank.
            const int length = utf8 ? utf8CharAt(line, at).length : 1;
            out += (static_cast<unsigned char>(line[at]) & 0x80) != 0 ? ' ' : line[at];
            at += static_cast<std::size_t>(length);
        }
        return out;
    });
}

std::size_t characterBoundary(std::string_view text, std::size_t bytes) {
    // A cut at or past the end keeps the whole text.
    if (bytes >= text.size()) {
        return text.size();
    }
    // The line searched is the one holding the byte just before the cut, because the cut ends that
    // line's kept part.
    const std::size_t lineStart = text.rfind('\n', bytes == 0 ? 0 : bytes - 1);
    const std::size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const std::size_t lineEnd = text.find('\n', from);
    const std::string_view line = text.substr(
        from, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - from);
    // Every byte of a code-page-437 line is a character, so any cut is already a boundary.
    if (lineEncoding(line) != Encoding::kUtf8) {
        return bytes;
    }
    // The last grapheme boundary at or before the cut.
    std::size_t boundary = from;
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = -1;
    for (std::size_t at = 0; at < line.size();) {
        const Utf8Char ch = utf8CharAt(line, at);
        const auto code = static_cast<utf8proc_int32_t>(ch.codePoint);
        // The first character of the line always starts a grapheme. After that, utf8proc reports
        // whether a break lies between the previous and the current code point, carrying its state
        // across calls.
        if (previous < 0 || utf8proc_grapheme_break_stateful(previous, code, &state)) {
            // Scanning stops at the first grapheme start past the cut. The last start at or before
            // it is kept.
            if (from + at > bytes) {
                break;
            }
            boundary = from + at;
        }
        previous = code;
        at += static_cast<std::size_t>(ch.length);
    }
    // A cut at the line's end keeps the whole line. For "aé\nb" with bytes 3, the line is "aé" (3
    // bytes): the loop stops with the boundary at 1, and this step moves it to 3.
    if (from + line.size() <= bytes) {
        boundary = from + line.size();
    }
    return boundary;
}

}  // namespace quorbel::text
