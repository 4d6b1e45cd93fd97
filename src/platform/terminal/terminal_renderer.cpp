#include "platform/terminal/terminal_renderer.hpp"

#include <algorithm>
#include <utility>

#include "platform/terminal/cp437.hpp"

namespace quorbel::platform {

int ansiColour(int pcColour) {
    static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[pcColour & 7];
}

TerminalCapabilities ansiCapabilities() {
    TerminalCapabilities caps;
    caps.moveTo = [](int x, int y) {
        return "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
    };
    caps.resetAttributes = "\x1b[0m";
    caps.bold = "\x1b[1m";
    caps.reverse = "\x1b[7m";
    for (int colour = 0; colour < 16; ++colour) {
        caps.foreground[colour] =
            "\x1b[" + std::to_string(colour < 8 ? 30 + colour : 82 + colour) + 'm';
    }
    for (int colour = 0; colour < 8; ++colour) {
        caps.background[colour] = "\x1b[" + std::to_string(40 + colour) + 'm';
    }
    caps.colours = 16;
    caps.hideCursor = "\x1b[?25l";
    caps.showCursor = "\x1b[?25h";
    return caps;
}

TerminalRenderer::TerminalRenderer(TerminalCapabilities capabilities, int columns, int rows)
    : caps_(std::move(capabilities)),
      columns_(columns),
      rows_(rows),
      sent_(static_cast<std::size_t>(std::max(columns, 0)) *
            static_cast<std::size_t>(std::max(rows, 0))) {}

void TerminalRenderer::invalidate() {
    unknown_ = true;
    attr_ = -1;
    atX_ = -1;
    atY_ = -1;
    cursorShown_ = -1;
}

std::string TerminalRenderer::attributeSequence(std::uint8_t attr) const {
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x07;  // the blink bit is ignored
    std::string out = caps_.resetAttributes;
    if (caps_.colours <= 0) {
        // No colours: a coloured background (bars, menus) shows reversed.
        if (background != 0) {
            out += caps_.reverse;
        }
        if ((foreground & 8) != 0) {
            out += caps_.bold;
        }
        return out;
    }
    const int ansi = ansiColour(foreground) + ((foreground & 8) != 0 ? 8 : 0);
    if (caps_.colours < 16 && (foreground & 8) != 0) {
        out += caps_.bold;  // bright foregrounds of an 8-colour terminal
        out += caps_.foreground[ansi - 8];
    } else {
        out += caps_.foreground[ansi];
    }
    out += caps_.background[ansiColour(background)];
    return out;
}

namespace {

// What a sent cell is set to when the terminal no longer shows what it
// says (a wide character next to it was written over): never equal to a
// real cell, so that cell is written again.
constexpr Cell kSpoiled{0, 0, 0, Cell::kCodeMask};

// What the terminal is to show at x: a half of a wide character whose other
// half is not beside it (another window covers it, or it would stand past
// the edge) shows as a blank.
Cell shownAt(const CellGrid& grid, int x, int y, int columns) {
    const Cell cell = grid.at(x, y);
    if (cell.isWideLeft() && !(x + 1 < columns && cell.pairsWith(grid.at(x + 1, y)))) {
        return Cell{' ', cell.attr};
    }
    if (cell.isWideRight() && !(x > 0 && grid.at(x - 1, y).pairsWith(cell))) {
        return Cell{' ', cell.attr};
    }
    return cell;
}

// The bytes of one cell's character: a code-page-437 glyph, or a character
// of a UTF-8 line (never a control character) with its combining mark.
void appendGlyph(std::string& out, const Cell& cell) {
    if (!cell.showsCodePoint()) {
        out += cp437Glyph(cell.ch);
        return;
    }
    appendUtf8(out, cell.codePoint());
    if (cell.mark != 0) {
        appendUtf8(out, cell.mark);
    }
}

}  // namespace

void TerminalRenderer::put(std::string& out, int x, int y, const Cell& cell, int span,
                           int visibleColumns) {
    if (atX_ != x || atY_ != y) {
        out += caps_.moveTo(x, y);
    }
    if (attr_ != cell.attr) {
        out += attributeSequence(cell.attr);
        attr_ = cell.attr;
    }
    appendGlyph(out, cell);
    atX_ = x + span;
    atY_ = y;
    if (atX_ >= visibleColumns) {
        atX_ = -1;  // where a full line leaves the cursor differs
    }
}

std::string TerminalRenderer::render(const CellGrid& grid, const CursorState& cursor,
                                     int visibleColumns, int visibleRows) {
    std::string cells;
    const int rows = std::min({rows_, grid.rows(), visibleRows});
    const int columns = std::min({columns_, grid.columns(), visibleColumns});
    for (int y = 0; y < rows; ++y) {
        Cell* sentRow = &sent_[static_cast<std::size_t>(y) * columns_];
        int first = unknown_ ? 0 : std::max(grid.damageFirst(y), 0);
        int last = unknown_ ? columns - 1 : std::min(grid.damageLast(y), columns - 1);
        if (first > last) {
            continue;
        }
        // The two halves of a wide character, on the screen or in the grid,
        // are looked at together.
        if (first > 0 && (grid.at(first, y).isWideRight() || sentRow[first].isWideRight())) {
            --first;
        }
        if (last + 1 < columns && (grid.at(last, y).isWideLeft() || sentRow[last].isWideLeft())) {
            ++last;
        }
        int drawnTo = first;  // columns before this one were written in this pass
        for (int x = first; x <= last; ++x) {
            const Cell& raw = grid.at(x, y);
            // The usual cell: a code-page-437 byte over one that was too.
            if (raw.glyph == 0 && sentRow[x].glyph == 0) {
                if (!unknown_ && sentRow[x] == raw) {
                    continue;
                }
                if (caps_.lastCellScrolls && x == visibleColumns - 1 && y == visibleRows - 1) {
                    continue;
                }
                if (atX_ != x || atY_ != y) {
                    cells += caps_.moveTo(x, y);
                }
                if (attr_ != raw.attr) {
                    cells += attributeSequence(raw.attr);
                    attr_ = raw.attr;
                }
                cells += cp437Glyph(raw.ch);
                sentRow[x] = raw;
                drawnTo = x + 1;
                atX_ = x + 1;
                atY_ = y;
                if (atX_ >= visibleColumns) {
                    atX_ = -1;  // where a full line leaves the cursor differs
                }
                continue;
            }
            const Cell cell = shownAt(grid, x, y, columns);
            int at = x;
            if (cell.isWideRight()) {
                // Written with its left half: again only when that half was not.
                if (x < drawnTo || (!unknown_ && sentRow[x] == cell)) {
                    continue;
                }
                at = x - 1;
            } else if (!unknown_ && sentRow[x] == cell &&
                       (!cell.isWideLeft() || sentRow[x + 1] == grid.at(x + 1, y))) {
                continue;
            }
            const Cell shown = shownAt(grid, at, y, columns);
            const bool wide = shown.isWideLeft();
            const int span = wide ? 2 : 1;
            if (caps_.lastCellScrolls && at + span - 1 == visibleColumns - 1 &&
                y == visibleRows - 1) {
                continue;
            }
            // Writing over half of a wide character the terminal shows
            // blanks its other half there.
            if (sentRow[at].isWideRight() && at > 0) {
                sentRow[at - 1] = kSpoiled;
            }
            if (sentRow[at + span - 1].isWideLeft() && at + span < columns) {
                sentRow[at + span] = kSpoiled;
                last = std::max(last, at + span);
            }
            put(cells, at, y, shown, span, visibleColumns);
            sentRow[at] = shown;
            if (wide) {
                sentRow[at + 1] = grid.at(at + 1, y);
            }
            drawnTo = at + span;
        }
    }
    unknown_ = false;

    std::string out;
    if (!cells.empty() && cursorShown_ != 0) {
        out += caps_.hideCursor;  // no cursor hopping about while drawing
        cursorShown_ = 0;
    }
    out += cells;
    const bool show =
        cursor.visible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < columns && cursor.y < rows;
    if (show) {
        if (atX_ != cursor.x || atY_ != cursor.y) {
            out += caps_.moveTo(cursor.x, cursor.y);
            atX_ = cursor.x;
            atY_ = cursor.y;
        }
        if (cursorShown_ != 1) {
            out += caps_.showCursor;
            cursorShown_ = 1;
        }
    } else if (cursorShown_ != 0) {
        out += caps_.hideCursor;
        cursorShown_ = 0;
    }
    return out;
}

}  // namespace quorbel::platform
