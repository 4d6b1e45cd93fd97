/*
 * Splits one entry's text into the rows it takes in a pane, over a plain string or over ranges of
 * cell-sized characters.
 */
#include "app/screen/pane_layout.hpp"

#include <algorithm>

namespace quorbel {

std::vector<std::string_view> entryRows(std::string_view text, int width, bool wrap, int rowsLeft) {
    std::vector<std::string_view> rows;
    const auto w = static_cast<std::size_t>(width > 0 ? width : 1);
    while (static_cast<int>(rows.size()) < rowsLeft) {
        if (text.size() <= w) {
            rows.push_back(text);
            break;
        }
        // Example: "ab cd" at width 3 is cut at the blank at index 2, giving "ab" and " cd". A
        // blank at index 0 never counts, so a text starting with a blank is cut hard at w.
        std::size_t cut = w;
        while (cut > 0 && text[cut] != ' ') {
            --cut;
        }
        if (cut == 0) {
            cut = w;
        }
        rows.push_back(text.substr(0, cut));
        text.remove_prefix(cut);
        if (!wrap || text.empty()) {
            break;
        }
    }
    return rows;
}

std::vector<CharRange> shownRows(const text::ShownChars& chars, int width, bool wrap,
                                 int rowsLeft) {
    std::vector<CharRange> rows;
    const int w = width > 0 ? width : 1;
    std::size_t start = 0;
    // At most rowsLeft rows; zero or a negative rowsLeft gives none.
    while (static_cast<int>(rows.size()) < rowsLeft) {
        const std::size_t end = text::rowEnd(chars, start, static_cast<std::size_t>(w));
        rows.emplace_back(start, end);
        start = end;
        if (!wrap || start >= chars.size()) {
            break;
        }
    }
    return rows;
}

}  // namespace quorbel
