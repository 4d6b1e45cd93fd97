#include "ui/message_lines.hpp"

#include <algorithm>

#include "core/text/charset_text.hpp"
#include "core/text/line_encoding.hpp"

namespace quorbel::ui {

namespace {

constexpr std::string_view kEllipsis = "...";

std::string_view withoutLeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Adds the rows of one line; blanks inside a row stay as they were.
void wrapLine(std::string_view line, std::size_t width, std::vector<std::string>& rows) {
    std::string_view rest = line;
    bool first = true;
    while (rest.size() > width) {
        // The row ends at the last blank that leaves it no wider than allowed.
        const auto cut = rest.substr(0, width + 1).rfind(' ');
        const std::string_view head = cut == std::string_view::npos
                                          ? std::string_view{}
                                          : withoutTrailingBlanks(rest.substr(0, cut));
        if (head.empty()) {
            // The first word alone is wider than a row.
            const std::string_view word = withoutLeadingBlanks(rest);
            const auto end = word.find(' ');
            rows.push_back(shortenInMiddle(word.substr(0, end), static_cast<int>(width)));
            rest = end == std::string_view::npos ? std::string_view{} : word.substr(end);
        } else {
            rows.emplace_back(head);
            rest = rest.substr(cut);
        }
        rest = withoutLeadingBlanks(rest);
        first = false;
    }
    if (!rest.empty() || first) {
        rows.emplace_back(rest);
    }
}

}  // namespace

int widestMessageLine(int screenWidth) {
    // The frame stands one column outside the interior, which reaches two
    // columns beyond half the line on either side of the screen's middle.
    const int half = screenWidth / 2;
    const int room = std::min(half - 3, screenWidth - 4 - half);
    return std::max(1, 2 * room + 1);
}

std::string shortenInMiddle(std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    if (text.size() <= room) {
        return std::string(text);
    }
    if (room <= kEllipsis.size()) {
        return std::string(text.substr(0, text::characterBoundary(text, room)));
    }
    // Both pieces end and begin between characters of a UTF-8 name.
    const std::size_t kept = room - kEllipsis.size();
    const std::size_t head = text::characterBoundary(text, kept / 2);
    std::size_t tailStart = text.size() - (kept - kept / 2);
    if (text::lineEncoding(text) == text::Encoding::kUtf8) {
        while (tailStart < text.size() &&
               (static_cast<unsigned char>(text[tailStart]) & 0xC0) == 0x80) {
            ++tailStart;
        }
    }
    std::string shortened(text.substr(0, head));
    shortened += kEllipsis;
    shortened += text.substr(tailStart);
    return shortened;
}

std::vector<std::string> fitMessageLines(std::initializer_list<std::string_view> lines, int width) {
    const auto room = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> rows;
    for (std::string_view line : lines) {
        wrapLine(line, room, rows);
    }
    return rows;
}

}  // namespace quorbel::ui
