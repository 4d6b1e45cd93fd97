/*
 * Maps each of the 256 byte values to a UTF-8 glyph string through one constant table, and derives
 * everything else from that table. cp437Glyph returns an entry, cp437CodePoint decodes one, and
 * visibleText builds display text from the entries. cp437FromCodePoint goes back from a code point
 * to a byte through a sorted copy built on first use. appendUtf8 is the encoder that matches
 * codePointOf. In the table, bytes 32 to 126 are their own ASCII characters, and both lookup
 * directions use that as a shortcut.
 */
#include "platform/terminal/cp437.hpp"

#include <algorithm>
#include <array>

namespace quorbel::platform {

namespace {

// Byte 0 shows blank; 1-31 and 127 show the PC's pictures of them.
constexpr std::array<std::string_view, 256> kGlyphs = {
    " ",
    "\xE2\x98\xBA",
    "\xE2\x98\xBB",
    "\xE2\x99\xA5",
    "\xE2\x99\xA6",
    "\xE2\x99\xA3",
    "\xE2\x99\xA0",
    "\xE2\x80\xA2",  // 00
    "\xE2\x97\x98",
    "\xE2\x97\x8B",
    "\xE2\x97\x99",
    "\xE2\x99\x82",
    "\xE2\x99\x80",
    "\xE2\x99\xAA",
    "\xE2\x99\xAB",
    "\xE2\x98\xBC",  // 08
    "\xE2\x96\xBA",
    "\xE2\x97\x84",
    "\xE2\x86\x95",
    "\xE2\x80\xBC",
    "\xC2\xB6",
    "\xC2\xA7",
    "\xE2\x96\xAC",
    "\xE2\x86\xA8",  // 10
    "\xE2\x86\x91",
    "\xE2\x86\x93",
    "\xE2\x86\x92",
    "\xE2\x86\x90",
    "\xE2\x88\x9F",
    "\xE2\x86\x94",
    "\xE2\x96\xB2",
    "\xE2\x96\xBC",  // 18
    " ",
    "!",
    "\"",
    "#",
    "$",
    "%",
    "&",
    "'",  // 20
    "(",
    ")",
    "*",
    "+",
    ",",
    "-",
    ".",
    "/",  // 28
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",  // 30
    "8",
    "9",
    ":",
    ";",
    "<",
    "=",
    ">",
    "?",  // 38
    "@",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",  // 40
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",  // 48
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",  // 50
    "X",
    "Y",
    "Z",
    "[",
    "\\",
    "]",
    "^",
    "_",  // 58
    "`",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",  // 60
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",  // 68
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",  // 70
    "x",
    "y",
    "z",
    "{",
    "|",
    "}",
    "~",
    "\xE2\x8C\x82",  // 78
    "\xC3\x87",
    "\xC3\xBC",
    "\xC3\xA9",
    "\xC3\xA2",
    "\xC3\xA4",
    "\xC3\xA0",
    "\xC3\xA5",
    "\xC3\xA7",  // 80
    "\xC3\xAA",
    "\xC3\xAB",
    "\xC3\xA8",
    "\xC3\xAF",
    "\xC3\xAE",
    "\xC3\xAC",
    "\xC3\x84",
    "\xC3\x85",  // 88
    "\xC3\x89",
    "\xC3\xA6",
    "\xC3\x86",
    "\xC3\xB4",
    "\xC3\xB6",
    "\xC3\xB2",
    "\xC3\xBB",
    "\xC3\xB9",  // 90
    "\xC3\xBF",
    "\xC3\x96",
    "\xC3\x9C",
    "\xC2\xA2",
    "\xC2\xA3",
    "\xC2\xA5",
    "\xE2\x82\xA7",
    "\xC6\x92",  // 98
    "\xC3\xA1",
    "\xC3\xAD",
    "\xC3\xB3",
    "\xC3\xBA",
    "\xC3\xB1",
    "\xC3\x91",
    "\xC2\xAA",
    "\xC2\xBA",  // A0
    "\xC2\xBF",
    "\xE2\x8C\x90",
    "\xC2\xAC",
    "\xC2\xBD",
    "\xC2\xBC",
    "\xC2\xA1",
    "\xC2\xAB",
    "\xC2\xBB",  // A8
    "\xE2\x96\x91",
    "\xE2\x96\x92",
    "\xE2\x96\x93",
    "\xE2\x94\x82",
    "\xE2\x94\xA4",
    "\xE2\x95\xA1",
    "\xE2\x95\xA2",
    "\xE2\x95\x96",  // B0
    "\xE2\x95\x95",
    "\xE2\x95\xA3",
    "\xE2\x95\x91",
    "\xE2\x95\x97",
    "\xE2\x95\x9D",
    "\xE2\x95\x9C",
    "\xE2\x95\x9B",
    "\xE2\x94\x90",  // B8
    "\xE2\x94\x94",
    "\xE2\x94\xB4",
    "\xE2\x94\xAC",
    "\xE2\x94\x9C",
    "\xE2\x94\x80",
    "\xE2\x94\xBC",
    "\xE2\x95\x9E",
    "\xE2\x95\x9F",  // C0
    "\xE2\x95\x9A",
    "\xE2\x95\x94",
    "\xE2\x95\xA9",
    "\xE2\x95\xA6",
    "\xE2\x95\xA0",
    "\xE2\x95\x90",
    "\xE2\x95\xAC",
    "\xE2\x95\xA7",  // C8
    "\xE2\x95\xA8",
    "\xE2\x95\xA4",
    "\xE2\x95\xA5",
    "\xE2\x95\x99",
    "\xE2\x95\x98",
    "\xE2\x95\x92",
    "\xE2\x95\x93",
    "\xE2\x95\xAB",  // D0
    "\xE2\x95\xAA",
    "\xE2\x94\x98",
    "\xE2\x94\x8C",
    "\xE2\x96\x88",
    "\xE2\x96\x84",
    "\xE2\x96\x8C",
    "\xE2\x96\x90",
    "\xE2\x96\x80",  // D8
    "\xCE\xB1",
    "\xC3\x9F",
    "\xCE\x93",
    "\xCF\x80",
    "\xCE\xA3",
    "\xCF\x83",
    "\xC2\xB5",
    "\xCF\x84",  // E0
    "\xCE\xA6",
    "\xCE\x98",
    "\xCE\xA9",
    "\xCE\xB4",
    "\xE2\x88\x9E",
    "\xCF\x86",
    "\xCE\xB5",
    "\xE2\x88\xA9",  // E8
    "\xE2\x89\xA1",
    "\xC2\xB1",
    "\xE2\x89\xA5",
    "\xE2\x89\xA4",
    "\xE2\x8C\xA0",
    "\xE2\x8C\xA1",
    "\xC3\xB7",
    "\xE2\x89\x88",  // F0
    "\xC2\xB0",
    "\xE2\x88\x99",
    "\xC2\xB7",
    "\xE2\x88\x9A",
    "\xE2\x81\xBF",
    "\xC2\xB2",
    "\xE2\x96\xA0",
    "\xC2\xA0",  // F8
};

// Decodes the single UTF-8 sequence held by a glyph.
char32_t codePointOf(std::string_view glyph) {
    // The byte goes through unsigned char first, so lead bytes of 0x80 and above do not
    // sign-extend into huge char32_t values.
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(glyph[i]));
    };
    // Only the length is checked: every table entry is one to three bytes, so the default arm
    // assumes three. For example, 0xC4 0x80 gives (0x04 << 6) | 0x00 = 0x100.
    switch (glyph.size()) {
        case 1:
            return byte(0);
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        default:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    }
}

}  // namespace

// Every uint8_t is a valid index, so no range check is needed. The view points into static storage
// and stays valid for the program's life.
std::string_view cp437Glyph(std::uint8_t byte) {
    return kGlyphs[byte];
}

char32_t cp437CodePoint(std::uint8_t byte) {
    return codePointOf(kGlyphs[byte]);
}

// The shortest UTF-8 form is chosen by range: below 0x80 one byte, below 0x800 two, below 0x10000
// three, else four. For example, 0x100 gives 0xC0 | 4 = 0xC4, then 0x80 | 0 = 0x80.
void appendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

namespace {

// This is one reverse-lookup entry: the code point a glyph decodes to, and the byte that shows it.
struct Reverse {
    char32_t codePoint;
    std::uint8_t byte;
};

// The printable bytes by the code point of their glyph, for a binary search:
// text conversions ask for every character of a line.
std::array<Reverse, 223> byCodePoint() {
    // The count 223 is the 224 bytes from 32 to 255 minus byte 127, so at ends exactly at the
    // array's size. Bytes 0 to 31 and 127 are left out, so their pictures never convert back to a
    // byte.
    std::array<Reverse, 223> table{};
    std::size_t at = 0;
    for (int b = 32; b < 256; ++b) {
        if (b != 127) {
            table[at++] = {codePointOf(kGlyphs[b]), static_cast<std::uint8_t>(b)};
        }
    }
    // Sorting by code point lets cp437FromCodePoint search with lower_bound.
    std::sort(table.begin(), table.end(),
              [](const Reverse& a, const Reverse& b) { return a.codePoint < b.codePoint; });
    return table;
}

}  // namespace

int cp437FromCodePoint(char32_t codePoint) {
    // Printable ASCII maps to itself, as in the table, so no search is needed.
    if (codePoint >= 32 && codePoint < 127) {
        return static_cast<int>(codePoint);
    }
    // The table is built once, on the first call that gets past the ASCII check, and C++ makes
    // this local static's initialization thread-safe.
    static const std::array<Reverse, 223> kTable = byCodePoint();
    const auto found = std::lower_bound(
        kTable.begin(), kTable.end(), codePoint,
        [](const Reverse& entry, char32_t wanted) { return entry.codePoint < wanted; });
    // The result is -1 when no byte from 32 to 255 shows this code point, for example 10, because
    // bytes below 32 were left out.
    return found != kTable.end() && found->codePoint == codePoint ? found->byte : -1;
}

std::string visibleText(std::string_view text, bool keepLineBreaks) {
    std::string shown;
    // The reserve is only a lower bound, since non-ASCII glyphs take two or three bytes each.
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // A newline is kept only when keepLineBreaks is true. Otherwise it, like every byte
        // outside 32 to 126, is replaced by its table glyph.
        if ((byte >= 32 && byte < 127) || (keepLineBreaks && c == '\n')) {
            shown += c;
        } else {
            shown += kGlyphs[byte];
        }
    }
    return shown;
}

}  // namespace quorbel::platform
