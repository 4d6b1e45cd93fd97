/*
 * Turns a list's raw bytes into page text: a whole text is UTF-8 if every sequence is well formed
 * and no C1 control, else code page 437, byte by byte. appendCharacters copies runs of plain bytes
 * whole and writes each other byte by an escape (character references for HTML, backslash escapes
 * for a script string) or as its cp437 glyph. The plain-byte tables are built at compile time,
 * four per set of specials. Download links fill a template with percent-encoded names.
 */
#include "batch/html_text.hpp"

#include <array>
#include <cstdint>

#include "core/text/line_encoding.hpp"
#include "platform/terminal/cp437.hpp"

namespace quorbel::batch {

namespace {

// The length of the well-formed UTF-8 sequence at `at` that is no C1
// control character, or 0.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t point = 0;
    // Leads C0, C1 and F5 up are refused: they could only give overlong forms or points past
    // U+10FFFF. E.g. C3 A9 gives 0xE9, length 2; C2 85 gives 0x85, a C1 control, so 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) {
            return 0;
        }
        point = (point << 6) | (byte(at + i) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below 0x800 for length 3, so it is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = point < kSmallest[length];
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    const bool c1 = point >= 0x80 && point <= 0x9F;
    return overlong || surrogate || c1 || point > 0x10FFFF ? 0 : length;
}

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Only kPageSpecials bytes arrive, so the default is the apostrophe.
void appendReference(std::string& out, char c) {
    switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += "&#39;";
            break;
    }
}

}  // namespace

// One bad sequence anywhere makes the whole text cp437, all its high bytes included.
bool isUtf8Text(std::string_view bytes) {
    if (!text::hasHighBytes(bytes)) {
        return true;
    }
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<std::uint8_t>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8SequenceLength(bytes, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

namespace {

using ByteSet = std::array<bool, 256>;

constexpr ByteSet byteSet(std::string_view bytes) {
    ByteSet set{};
    for (const char c : bytes) {
        set[static_cast<std::uint8_t>(c)] = true;
    }
    return set;
}

constexpr ByteSet kPageSpecials = byteSet("&<>\"'");
constexpr ByteSet kScriptSpecials = byteSet("\"\\<\n");

// The bytes written as they stand: all but `specials`, control bytes and
// (in a text that is not UTF-8) bytes above 127; a line feed too with
// `keepLineBreaks`.
constexpr ByteSet plainBytes(const ByteSet& specials, bool utf8, bool keepLineBreaks) {
    // E.g. 0xE9 is plain only in UTF-8 text, already validated as whole sequences. A line feed is
    // plain only with keepLineBreaks and when not special, so a script string always escapes it;
    // tab and DEL never are plain.
    ByteSet plain{};
    for (int byte = 0; byte < 256; ++byte) {
        plain[byte] = !specials[byte] && ((byte >= 0x20 && byte != 0x7F && (byte < 0x80 || utf8)) ||
                                          (keepLineBreaks && byte == '\n'));
    }
    return plain;
}

// The four kinds of plain bytes of one set of specials, by whether the text
// is UTF-8 and whether line breaks stay.
struct PlainBytes {
    std::array<ByteSet, 4> sets;
    constexpr explicit PlainBytes(const ByteSet& specials)
        : sets{plainBytes(specials, false, false), plainBytes(specials, false, true),
               plainBytes(specials, true, false), plainBytes(specials, true, true)} {}
    // UTF-8 adds 2 and kept line breaks 1, so UTF-8 with line breaks is sets[3].
    const ByteSet& of(bool utf8, bool keepLineBreaks) const {
        return sets[(utf8 ? 2 : 0) + (keepLineBreaks ? 1 : 0)];
    }
};

constexpr PlainBytes kPagePlain(kPageSpecials);
constexpr PlainBytes kScriptPlain(kScriptSpecials);

// The bytes as their characters, each byte of `specials` written by
// `escape` instead (a line feed too, when it is one of them).
template <typename Escape>
void appendCharacters(std::string& out, std::string_view bytes, bool keepLineBreaks,
                      const ByteSet& specials, const PlainBytes& plainKinds, Escape escape) {
    const ByteSet& plain = plainKinds.of(isUtf8Text(bytes), keepLineBreaks);
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of bytes that stay as they are go in whole.
        std::size_t end = at;
        while (end < bytes.size() && plain[static_cast<std::uint8_t>(bytes[end])]) {
            ++end;
        }
        out.append(bytes.substr(at, end - at));
        if (end == bytes.size()) {
            break;
        }
        // A byte that ends a run is special and escaped, or a control byte, DEL or non-UTF-8 high
        // byte, shown as its cp437 glyph.
        if (specials[static_cast<std::uint8_t>(bytes[end])]) {
            escape(out, bytes[end]);
        } else {
            out += platform::cp437Glyph(static_cast<std::uint8_t>(bytes[end]));
        }
        at = end + 1;
    }
}

void appendScriptEscape(std::string& out, char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '<':
            // Never the start of a closing tag, wherever the text is put.
            out += "\\u003c";
            break;
        default:
            out += '\\';
            out += c;
            break;
    }
}

}  // namespace

void appendPageText(std::string& out, std::string_view bytes, bool keepLineBreaks) {
    appendCharacters(out, bytes, keepLineBreaks, kPageSpecials, kPagePlain, appendReference);
}

void appendScriptString(std::string& out, std::string_view bytes) {
    out += '"';
    appendCharacters(out, bytes, true, kScriptSpecials, kScriptPlain, appendScriptEscape);
    out += '"';
}

std::string pageText(std::string_view bytes, bool keepLineBreaks) {
    std::string out;
    appendPageText(out, bytes, keepLineBreaks);
    return out;
}

// E.g. a space gives %20 and byte 0xE9 gives %E9, from its two nibbles; the reserve covers a text
// with nothing to encode.
std::string percentEncoded(std::string_view bytes) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            out += c;
        } else {
            const auto byte = static_cast<std::uint8_t>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string fileLink(std::string_view linkTemplate, std::string_view areaName,
                     std::string_view fileName) {
    std::string link;
    // E.g. "/f/%a/%f" with area UTIL and file "a b.zip" gives "/f/UTIL/a%20b.zip". A % before
    // another letter, or last, seeing next as '\0', is copied unchanged.
    for (std::size_t i = 0; i < linkTemplate.size(); ++i) {
        const char next = i + 1 < linkTemplate.size() ? linkTemplate[i + 1] : '\0';
        if (linkTemplate[i] == '%' && (next == 'a' || next == 'f')) {
            link += percentEncoded(next == 'a' ? areaName : fileName);
            ++i;
        } else {
            link += linkTemplate[i];
        }
    }
    return link;
}

}  // namespace quorbel::batch
