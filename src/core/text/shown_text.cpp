#include "core/text/shown_text.hpp"

#include <algorithm>

#include <utf8proc.h>

#include <cstdlib>
#include <string>

#include "core/text/line_encoding.hpp"
#include "platform/terminal/cp437.hpp"

namespace quorbel::text {

namespace {

using platform::Cell;

// What shows for a character that would otherwise not show at all: a
// control of the C1 range, a format or zero-width character, a separator,
// a private or unassigned code point.
constexpr char32_t kInvisiblePicture = 0xFFFD;
// The base a combining mark is drawn over when no character stands before
// it in its line.
constexpr char32_t kLoneMarkBase = 0xA0;

Cell unicodeCell(char32_t codePoint, bool wide) {
    const int byte = platform::cp437FromCodePoint(codePoint);
    Cell cell{static_cast<std::uint8_t>(byte >= 0 ? byte : '?'), 0};
    cell.glyph = static_cast<std::uint32_t>(codePoint) | (wide ? Cell::kWideLeft : 0);
    return cell;
}

bool isMark(utf8proc_category_t category) {
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
           category == UTF8PROC_CATEGORY_ME;
}

// Variation selectors choose a look the terminals do not agree on the width
// of (text or emoji): they are kept in the text and not drawn.
bool isVariationSelector(char32_t codePoint) {
    return (codePoint >= 0xFE00 && codePoint <= 0xFE0F) ||
           (codePoint >= 0xE0100 && codePoint <= 0xE01EF);
}

bool isInvisible(utf8proc_category_t category) {
    switch (category) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_CN:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return true;
        default:
            return false;
    }
}

// The one character base and mark compose to (NFC), or 0.
char32_t composed(char32_t base, char32_t mark) {
    std::string pair;
    platform::appendUtf8(pair, base);
    platform::appendUtf8(pair, mark);
    utf8proc_uint8_t* result = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(pair.data()),
                     static_cast<utf8proc_ssize_t>(pair.size()), &result,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    char32_t single = 0;
    if (length > 0 && result != nullptr) {
        const Utf8Char first = utf8CharAt(std::string_view(reinterpret_cast<const char*>(result),
                                                           static_cast<std::size_t>(length)),
                                          0);
        if (first.length == length) {
            single = first.codePoint;
        }
    }
    std::free(result);
    return single;
}

// A character a combining mark can stand over: a printable one, not a
// picture of something invisible.
bool isBase(const Cell& look) {
    if (!look.isUnicode()) {
        return look.ch >= 0x20 && look.ch < 0x7F;
    }
    return look.codePoint() != kInvisiblePicture;
}

// A combining mark joins the character before it in its line.
void addMark(ShownChars& shown, std::size_t lineStart, char32_t mark, std::uint32_t begin,
             int length) {
    if (shown.size() == lineStart || !isBase(shown.back().look)) {
        ShownChar lone{begin, static_cast<std::uint32_t>(length), 1,
                       unicodeCell(kLoneMarkBase, false)};
        if (!isVariationSelector(mark) && mark < 0x10000) {
            lone.look.mark = static_cast<std::uint16_t>(mark);
        }
        shown.push_back(lone);
        return;
    }
    ShownChar& base = shown.back();
    base.length += static_cast<std::uint32_t>(length);
    if (isVariationSelector(mark) || base.look.mark != 0) {
        return;  // further marks stay in the text; one is drawn
    }
    const char32_t baseCode = base.look.isUnicode() ? base.look.codePoint() : base.look.ch;
    const bool wide = base.look.isWideLeft();
    if (const char32_t single = composed(baseCode, mark); single != 0) {
        base.look = unicodeCell(single, wide);
        return;
    }
    base.look = unicodeCell(baseCode, wide);
    if (mark < 0x10000) {
        base.look.mark = static_cast<std::uint16_t>(mark);
    }
}

void addBytes(ShownChars& shown, std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) {
        shown.push_back(
            {static_cast<std::uint32_t>(at), 1, 1, Cell{static_cast<std::uint8_t>(text[at]), 0}});
    }
}

// Adds the line as UTF-8; false at the first byte that is not (the line
// then goes in as code page 437 instead: the caller drops what was added).
bool addUtf8Line(ShownChars& shown, std::string_view text, std::size_t from, std::size_t to) {
    const std::size_t lineStart = shown.size();
    std::size_t at = from;
    while (at < to) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            shown.push_back({static_cast<std::uint32_t>(at), 1, 1, Cell{byte, 0}});
            ++at;
            continue;
        }
        const Utf8Char ch = utf8CharAt(text.substr(0, to), at);
        if (ch.length == 1) {
            return false;  // a byte above 127 alone is no UTF-8
        }
        const auto begin = static_cast<std::uint32_t>(at);
        at += static_cast<std::size_t>(ch.length);
        const auto* property = utf8proc_get_property(static_cast<utf8proc_int32_t>(ch.codePoint));
        const auto category = static_cast<utf8proc_category_t>(property->category);
        // The width utf8proc_charwidth gives, from the same look-up.
        const int width = static_cast<int>(property->charwidth);
        if (isMark(category) && width == 0) {
            addMark(shown, lineStart, ch.codePoint, begin, ch.length);
        } else if (isInvisible(category) || width <= 0) {
            shown.push_back({begin, static_cast<std::uint32_t>(ch.length), 1,
                             unicodeCell(kInvisiblePicture, false)});
        } else {
            const bool wide = width >= 2;
            shown.push_back({begin, static_cast<std::uint32_t>(ch.length),
                             static_cast<std::uint8_t>(wide ? 2 : 1),
                             unicodeCell(ch.codePoint, wide)});
        }
    }
    return true;
}

// Calls `line(from, to)` for each line of the text, and `feed(at)` for each
// line feed between them.
template <class Line, class Feed>
void eachLine(std::string_view text, Line line, Feed feed) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        line(from, end == std::string_view::npos ? text.size() : end);
        if (end == std::string_view::npos) {
            return;
        }
        feed(end);
        from = end + 1;
    }
}

}  // namespace

bool showsBytePerCell(std::string_view text, bool unicode) {
    if (!unicode || !hasHighBytes(text)) {
        return true;
    }
    bool bytes = true;
    eachLine(
        text,
        [&](std::size_t from, std::size_t to) {
            bytes = bytes && lineEncoding(text.substr(from, to - from)) == Encoding::kCp437;
        },
        [](std::size_t) {});
    return bytes;
}

namespace {

// Each line of a text with bytes above 127 into `shown`: as UTF-8 where it
// is that, else a byte a cell. Whether any line was UTF-8 (with such bytes).
bool addLines(ShownChars& shown, std::string_view text) {
    bool anyUtf8 = false;
    eachLine(
        text,
        [&](std::size_t from, std::size_t to) {
            const std::size_t lineStart = shown.size();
            if (!hasHighBytes(text.substr(from, to - from))) {
                addBytes(shown, text, from, to);
            } else if (addUtf8Line(shown, text, from, to)) {
                anyUtf8 = true;
            } else {
                shown.resize(lineStart);
                addBytes(shown, text, from, to);
            }
        },
        [&](std::size_t at) { addBytes(shown, text, at, at + 1); });
    return anyUtf8;
}

}  // namespace

ShownChars shownChars(std::string_view text, bool unicode) {
    ShownChars shown;
    shown.reserve(text.size());
    if (!unicode || !hasHighBytes(text)) {
        addBytes(shown, text, 0, text.size());
        return shown;
    }
    addLines(shown, text);
    return shown;
}

bool decodeShown(std::string_view text, ShownChars& shown) {
    shown.clear();
    if (!hasHighBytes(text)) {
        return false;
    }
    if (!addLines(shown, text)) {
        shown.clear();
        return false;
    }
    return true;
}

int shownWidth(std::string_view text, bool unicode) {
    if (showsBytePerCell(text, unicode)) {
        return static_cast<int>(text.size());
    }
    int cells = 0;
    for (const ShownChar& ch : shownChars(text, unicode)) {
        cells += ch.cells;
    }
    return cells;
}

std::size_t bytesWithinCells(std::string_view text, int cells, bool unicode) {
    if (cells <= 0) {
        return 0;
    }
    if (showsBytePerCell(text, unicode)) {
        return std::min(text.size(), static_cast<std::size_t>(cells));
    }
    int used = 0;
    std::size_t bytes = 0;
    for (const ShownChar& ch : shownChars(text, unicode)) {
        if (used + ch.cells > cells) {
            break;
        }
        used += ch.cells;
        bytes = ch.begin + ch.length;
    }
    return bytes;
}

std::size_t rowEnd(const ShownChars& chars, std::size_t start, std::size_t width) {
    std::size_t fits = start;
    std::size_t cells = 0;
    while (fits < chars.size() && cells + chars[fits].cells <= width) {
        cells += chars[fits].cells;
        ++fits;
    }
    if (fits == chars.size()) {
        return fits;
    }
    std::size_t cut = fits;
    while (cut > start && !(chars[cut].look.ch == ' ' && !chars[cut].look.isUnicode())) {
        --cut;
    }
    return cut == start ? std::max(fits, start + 1) : cut;
}

}  // namespace quorbel::text
