// Puts the composed cell grid on a terminal: compares it with what was sent
// last and writes only the cells that changed, each as its code-page-437
// glyph, with cursor moves and colour changes only where needed. Pure text
// work: it returns the bytes, the terminal backend writes them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/screen.hpp"

namespace quorbel::platform {

struct TerminalCapabilities {
    std::function<std::string(int x, int y)> moveTo;
    std::string resetAttributes;
    std::string bold;
    std::string reverse;
    // By ANSI colour number; empty on a terminal without colours.
    std::array<std::string, 16> foreground;
    std::array<std::string, 8> background;
    int colours = 16;
    std::string hideCursor;
    std::string showCursor;
    // Writing the bottom-right cell would scroll the screen.
    bool lastCellScrolls = false;
};

// The ANSI number of a PC colour (0-7): PC order swaps red and blue.
int ansiColour(int pcColour);

// The sequences of an xterm-like terminal with 16 colours (tests and the
// fallback where terminfo says nothing more).
TerminalCapabilities ansiCapabilities();

class TerminalRenderer {
  public:
    TerminalRenderer(TerminalCapabilities capabilities, int columns, int rows);

    // The bytes that bring the terminal from what was sent to the grid and
    // the cursor. Only the top-left visibleColumns x visibleRows cells are
    // sent, so a terminal made smaller meanwhile is never written past.
    std::string render(const CellGrid& grid, const CursorState& cursor, int visibleColumns,
                       int visibleRows);

    // The terminal's picture is unknown (start, resize): the next render
    // sends every cell, the attributes and the cursor again.
    void invalidate();

  private:
    std::string attributeSequence(std::uint8_t attr) const;
    // Writes one cell's character at (x, y), `span` cells wide, moving the
    // cursor and changing the colours only where needed.
    void put(std::string& out, int x, int y, const Cell& cell, int span, int visibleColumns);

    TerminalCapabilities caps_;
    int columns_;
    int rows_;
    std::vector<Cell> sent_;
    bool unknown_ = true;
    int attr_ = -1;
    int atX_ = -1;
    int atY_ = -1;
    int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
};

}  // namespace quorbel::platform
