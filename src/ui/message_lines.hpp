// The lines of a message box fitted to the screen, so that no box is wider
// than the screen and the reason a message gives can always be read: a line
// wider than a box can be is wrapped at its blanks, and a word that alone is
// wider (a long path) is shortened in the middle with "...".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::ui {

// The longest line a message box can hold with its frame on a screen this
// many columns wide.
int widestMessageLine(int screenWidth);

// `text` cut to `width` characters by putting "..." in place of its middle:
// the start and the end (a path's file name) stay.
std::string shortenInMiddle(std::string_view text, int width);

// The rows that show `lines` at most `width` characters wide, in order.
std::vector<std::string> fitMessageLines(std::initializer_list<std::string_view> lines, int width);

}  // namespace quorbel::ui
