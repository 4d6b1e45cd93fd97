// How one entry's text is laid out in a pane: cut into rows at the last
// blank that fits, continuing (when the pane wraps) on further rows. Pure
// text work, shared by drawing, scrolling and finding the last page.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/shown_text.hpp"

namespace quorbel {

// The rows of `text` in a window `width` wide, at most `rowsLeft` of them;
// only the first when `wrap` is off. A row ends before the last blank
// within the width (the next row begins with that blank), or after `width`
// characters when there is none; nothing is lost or repeated.
std::vector<std::string_view> entryRows(std::string_view text, int width, bool wrap, int rowsLeft);

// The same rules for a text whose characters take cells of their own
// (text/shown_text): widths count cells, a row ends between characters, and
// a wide character that would stand past the edge begins the next row.
// Each row is a range [first, last) of `chars`.
using CharRange = std::pair<std::size_t, std::size_t>;
std::vector<CharRange> shownRows(const text::ShownChars& chars, int width, bool wrap, int rowsLeft);

}  // namespace quorbel
