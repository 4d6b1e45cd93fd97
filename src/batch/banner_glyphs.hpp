// The block letters of the area headings in quorbel.all: six columns and
// four rows a character, drawn with the block characters of code page 437.
#pragma once

#include <string>
#include <string_view>

namespace quorbel::batch {

inline constexpr int kBannerRows = 4;
inline constexpr std::size_t kBannerWidth = 6;

// One row (0 to 3) of a character's glyph: letters as capitals, digits as
// digits, anything else six blanks.
std::string bannerGlyphRow(char character, int row);

// The four banner lines of a text, each ending with '\n'.
std::string bannerLines(std::string_view text);

}  // namespace quorbel::batch
