// How one entry's text is laid out in a pane: cut into rows at the last
// blank that fits, continuing (when the pane wraps) on further rows. Pure
// text work, shared by drawing, scrolling and finding the last page.
#pragma once

#include <string_view>
#include <vector>

namespace quorbel {

// The rows of `text` in a window `width` wide, at most `rowsLeft` of them;
// only the first when `wrap` is off. A row ends before the last blank
// within the width (the next row begins with that blank), or after `width`
// characters when there is none; nothing is lost or repeated.
std::vector<std::string_view> entryRows(std::string_view text, int width, bool wrap, int rowsLeft);

}  // namespace quorbel
