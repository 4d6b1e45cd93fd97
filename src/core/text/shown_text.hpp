// A text as the screen shows it: character by character, each with the
// cells it takes. Code-page-437 lines show a byte a cell; UTF-8 lines show
// each character in the cells a terminal gives it (wide characters two,
// combining marks none, over the character before them), and characters
// that would not show (controls, zero-width and format characters) as
// visible pictures. Nothing a text holds reaches the terminal as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal/screen.hpp"

namespace quorbel::text {

struct ShownChar {
    std::uint32_t begin = 0;   // its first byte in the text
    std::uint32_t length = 1;  // its bytes, combining marks included
    std::uint8_t cells = 1;    // 1, or 2 for a wide character
    platform::Cell look;       // what the cell shows (the attribute is not used)
};
using ShownChars = std::vector<ShownChar>;

// True when the text shows a byte a cell: every line of it is code page 437
// (pure ASCII included), or the terminal shows no UTF-8 (`unicode` off).
bool showsBytePerCell(std::string_view text, bool unicode);

// The characters of `text`. Each line (up to and between line feeds) is
// decided by itself; a line feed shows as its picture. With `unicode` off
// every line is shown as code page 437.
ShownChars shownChars(std::string_view text, bool unicode);

// The characters of `text` into `shown` (cleared first, its room kept for
// the next text), for a terminal that shows UTF-8: true when a line of it
// is UTF-8; false, leaving `shown` empty, when the text shows a byte a cell
// (showsBytePerCell). One pass over the text for either answer.
bool decodeShown(std::string_view text, ShownChars& shown);

// The cells the text takes on the screen.
int shownWidth(std::string_view text, bool unicode);

// How many bytes from the start of the text fit in `cells` cells, ending
// between characters.
std::size_t bytesWithinCells(std::string_view text, int cells, bool unicode);

// Where a row that begins at character `start` and may take `width` cells
// ends: after the last character when all the rest fits, else at the last
// blank that fits (past the row's first character), else at the edge, with
// at least one character in the row.
std::size_t rowEnd(const ShownChars& chars, std::size_t start, std::size_t width);

}  // namespace quorbel::text
