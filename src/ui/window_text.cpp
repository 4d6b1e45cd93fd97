// The window layer's drawing: frames and titles, text and attributes in a
// window's own cells, scrolling, and the text cursor.
#include "ui/window_layer.hpp"

#include <algorithm>
#include <array>

#include "ui/window_record.hpp"

namespace quorbel::ui {

using platform::Cell;

namespace {

// The eight bytes one border style is drawn with: four corners, the two edge strokes, and the two
// junction pieces that bracket a framed title on the top edge.
struct BorderChars {
    unsigned char topLeft;
    unsigned char topRight;
    unsigned char bottomLeft;
    unsigned char bottomRight;
    unsigned char horizontal;
    unsigned char vertical;
    unsigned char leftJunction;
    unsigned char rightJunction;
};

// Styles 1 to 4 in code page 437.
constexpr std::array<BorderChars, 4> kBorders = {{
    {218, 191, 192, 217, 196, 179, 180, 195},
    {201, 187, 200, 188, 205, 186, 185, 204},
    {213, 184, 212, 190, 205, 179, 181, 198},
    {214, 183, 211, 189, 196, 186, 182, 199},
}};

// Styles 1 to 4 pick a row of kBorders (style 2 takes row 1); any other value is cut to one byte
// and used for all eight pieces, so style 42 draws every corner, edge and junction with byte 42.
BorderChars borderChars(int style) {
    if (style >= 1 && style <= 4) {
        return kBorders[static_cast<std::size_t>(style - 1)];
    }
    const auto c = static_cast<unsigned char>(style);
    return {c, c, c, c, c, c, c, c};
}

}  // namespace

// Writes only into the record's outer cells and shows nothing on screen; setWindowBorder follows
// it with repaintWindow. A window with no ring has no border cells, so it returns at once.
void WindowLayer::drawRing(Record& record) {
    if (record.ring == 0) {
        return;
    }
    const BorderChars chars = borderChars(record.style);
    const int w = record.outerWidth();
    const int h = record.outerHeight();
    const auto put = [&](int ox, int oy, unsigned char ch) {
        record.outer(ox, oy) = Cell{ch, record.borderAttr};
    };
    // The edge loops skip the first and last index and the corners are written last, so each
    // corner holds its own piece rather than an edge stroke.
    for (int ox = 1; ox < w - 1; ++ox) {
        put(ox, 0, chars.horizontal);
        put(ox, h - 1, chars.horizontal);
    }
    for (int oy = 1; oy < h - 1; ++oy) {
        put(0, oy, chars.vertical);
        put(w - 1, oy, chars.vertical);
    }
    put(0, 0, chars.topLeft);
    put(w - 1, 0, chars.topRight);
    put(0, h - 1, chars.bottomLeft);
    put(w - 1, h - 1, chars.bottomRight);
}

// Stores the style and attribute, redraws the ring, centres the title on the top edge, then
// repaints the whole window. An unknown window, style 0 or a window without a ring changes
// nothing.
void WindowLayer::setWindowBorder(TextWindow window, int style, std::uint8_t borderAttr,
                                  std::string_view title, bool framed, std::uint8_t titleAttr) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || style == 0 || record->ring == 0) {
        return;
    }
    record->style = style;
    record->borderAttr = borderAttr;
    drawRing(*record);

    // The title's width is counted in cells, so a wide character counts as 2 against the room.
    const int outerWidth = record->outerWidth();
    const text::ShownChars shown = text::shownChars(title, unicode_);
    int length = 0;
    for (const text::ShownChar& ch : shown) {
        length += ch.cells;
    }
    // A framed title needs room for two corners and two junctions; if it is not framed, or does
    // not fit with the junctions, only the two corners are kept clear.
    int room = outerWidth - 4;
    if (!framed || length > room) {
        framed = false;
        room = outerWidth - 2;
    }
    // A title still too long is clipped to the room, and never to a negative length when the
    // window is very narrow.
    if (length > room) {
        length = std::max(room, 0);
    }
    // For example, outer width 20 with a framed 6-cell title: room is 16 and start is (16 - 6) / 2
    // + 1 = 6, so the left junction is at 6, the title fills 7 to 12 and the right junction is at
    // 13, leaving five edge strokes on each side.
    const int start = (room - length) / 2 + 1;
    const BorderChars chars = borderChars(style);
    // Writes to the top row only, and skips any column outside the outer width.
    const auto put = [&](int ox, unsigned char ch, std::uint8_t attr) {
        if (ox >= 0 && ox < outerWidth) {
            record->outer(ox, 0) = Cell{ch, attr};
        }
    };
    int at = start;
    if (framed) {
        put(at++, chars.leftJunction, borderAttr);
    }
    // titleEnd is fixed by the clipped length. A character that would cross it stops the loop, so
    // a wide character at the limit is dropped whole rather than half drawn.
    const int titleEnd = at + length;
    for (const text::ShownChar& ch : shown) {
        if (at + ch.cells > titleEnd) {
            break;
        }
        Cell look = ch.look;
        look.attr = titleAttr;
        if (at >= 0 && at + ch.cells <= outerWidth) {
            record->outer(at, 0) = look;
            if (ch.cells == 2) {
                // The right half of a wide character takes the same offset from Cell::kWideRight
                // that the left half has from Cell::kWideLeft.
                look.glyph = look.glyph - Cell::kWideLeft + Cell::kWideRight;
                record->outer(at + 1, 0) = look;
            }
        }
        at += ch.cells;
    }
    // The right junction goes right after the reserved length, even if the loop stopped early and
    // left edge strokes between.
    at = titleEnd;
    if (framed) {
        put(at, chars.rightJunction, borderAttr);
    }
    repaintWindow(*record);
}

// Only later text calls see this, through how they split bytes into shown characters. Cells
// already drawn stay as they are.
void WindowLayer::setUnicode(bool unicode) {
    Update update(*this);
    unicode_ = unicode;
}

// The window's textAttr replaces the character's own attribute, and each written cell is shown at
// its outer position, offset by the ring. A wide character takes x and x + 1, and this method does
// not check that x + 1 is inside; its callers must.
void WindowLayer::putLook(Record& record, int x, int y, const text::ShownChar& ch) {
    Cell look = ch.look;
    look.attr = record.textAttr;
    record.interior(x, y) = look;
    showCell(record, x + record.ring, y + record.ring);
    if (ch.cells == 2) {
        look.glyph = look.glyph - Cell::kWideLeft + Cell::kWideRight;
        record.interior(x + 1, y) = look;
        showCell(record, x + 1 + record.ring, y + record.ring);
    }
}

// Draws along row y only, never wrapping and never moving the cursor. It stops at the first
// character that does not fit whole, so the row is never left with half a wide character.
void WindowLayer::putShownAt(TextWindow window, int x, int y,
                             std::span<const text::ShownChar> chars) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    for (const text::ShownChar& ch : chars) {
        if (x + ch.cells > record->width()) {
            break;
        }
        putLook(*record, x, y, ch);
        x += ch.cells;
    }
}

// Text that cannot be shown one byte per cell while Unicode is on goes through shown characters.
// All other text puts each byte in one cell. Neither path moves the cursor.
void WindowLayer::putTextAt(TextWindow window, int x, int y, std::string_view text) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    if (unicode_ && !text::showsBytePerCell(text, true)) {
        for (const text::ShownChar& ch : text::shownChars(text, unicode_)) {
            // A wide character at the last column moves to the start of the next row when wrap is
            // on. If even a full row is too narrow, as with width 1, it is skipped but still
            // advances x, so each such character uses up a row and draws nothing.
            if (x + ch.cells > record->width()) {
                if (!record->wrap) {
                    break;
                }
                x = 0;
                if (++y >= record->height()) {
                    break;
                }
            }
            if (x + ch.cells <= record->width()) {
                putLook(*record, x, y, ch);
            }
            x += ch.cells;
        }
        return;
    }
    // Wrapping is checked before each write, so text that ends exactly on the last column does not
    // move on to a new row.
    for (char ch : text) {
        if (x >= record->width()) {
            if (!record->wrap) {
                break;
            }
            x = 0;
            if (++y >= record->height()) {
                break;
            }
        }
        record->interior(x, y) = Cell{static_cast<unsigned char>(ch), record->textAttr};
        showCell(*record, x + record->ring, y + record->ring);
        ++x;
    }
}

// On the last row the window scrolls up one line and the cursor stays on that row. Setting cursorX
// is left to the caller.
void WindowLayer::newLine(Record& record) {
    if (record.cursorY + 1 < record.height()) {
        ++record.cursorY;
    } else {
        scrollRows(record, 1);
    }
}

// A newline moves the cursor to column 0 of the next line and draws nothing. Every other byte,
// control bytes included, is stored as a glyph. When wrap is on, the last column moves the cursor
// to the next line, which may scroll.
void WindowLayer::writeAtCursor(Record& record, unsigned char ch) {
    if (ch == '\n') {
        record.cursorX = 0;
        newLine(record);
        return;
    }
    record.interior(record.cursorX, record.cursorY) = Cell{ch, record.textAttr};
    showCell(record, record.cursorX + record.ring, record.cursorY + record.ring);
    if (record.cursorX + 1 < record.width()) {
        ++record.cursorX;
    } else if (record.wrap) {
        record.cursorX = 0;
        newLine(record);
    }
    // Without wrap the cursor stays on the last column.
}

// A one-cell character that is not Unicode goes through the byte path, so a newline still breaks
// the line. A wide character with no room for both halves wraps first, or is dropped with the
// cursor unmoved if wrap is off or the window is narrower than 2. For example, with width 10 and
// cursorX 9, a wide character wraps and is drawn at columns 0 and 1; with cursorX 8 it is drawn at
// 8 and 9 and then the cursor wraps.
void WindowLayer::writeShownAtCursor(Record& record, const text::ShownChar& ch) {
    if (ch.cells == 1) {
        if (!ch.look.isUnicode()) {
            writeAtCursor(record, ch.look.ch);
            return;
        }
    } else if (record.cursorX + 2 > record.width()) {
        if (!record.wrap || record.width() < 2) {
            return;  // no room for it on this row
        }
        record.cursorX = 0;
        newLine(record);
    }
    putLook(record, record.cursorX, record.cursorY, ch);
    // Without wrap, a character that reaches the last column leaves the cursor where it was drawn,
    // so the next one overwrites it.
    if (record.cursorX + ch.cells < record.width()) {
        record.cursorX += ch.cells;
    } else if (record.wrap) {
        record.cursorX = 0;
        newLine(record);
    }
}

// Uses the same choice between the shown-character path and the byte path as putTextAt, but writes
// at the cursor. The cursor moves, text wraps as the window's wrap flag says, and the window can
// scroll.
void WindowLayer::putText(TextWindow window, std::string_view text) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    if (unicode_ && !text::showsBytePerCell(text, true)) {
        for (const text::ShownChar& ch : text::shownChars(text, unicode_)) {
            writeShownAtCursor(*record, ch);
        }
        return;
    }
    for (char ch : text) {
        writeAtCursor(*record, static_cast<unsigned char>(ch));
    }
}

// Stores one byte in one cell without moving the cursor. Unlike putChar, a newline byte is stored
// as a glyph.
void WindowLayer::putCharAt(TextWindow window, int x, int y, char ch) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    record->interior(x, y) = Cell{static_cast<unsigned char>(ch), record->textAttr};
    showCell(*record, x + record->ring, y + record->ring);
}

void WindowLayer::putChar(TextWindow window, char ch) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    writeAtCursor(*record, static_cast<unsigned char>(ch));
}

// Changes only the attributes of count cells and keeps their glyphs. It follows wrap onto later
// rows and stops at the window's end. A count of zero or less changes nothing.
void WindowLayer::paintCells(TextWindow window, int x, int y, std::uint8_t attr, int count) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (x >= record->width()) {
            if (!record->wrap) {
                break;
            }
            x = 0;
            if (++y >= record->height()) {
                break;
            }
        }
        record->interior(x, y).attr = attr;
        showCell(*record, x + record->ring, y + record->ring);
        ++x;
    }
}

// Blanks every interior cell in the current textAttr and shows them with one showRect in outer
// coordinates. The cursor is not moved.
void WindowLayer::clearWindow(TextWindow window) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    for (int y = 0; y < record->height(); ++y) {
        for (int x = 0; x < record->width(); ++x) {
            record->interior(x, y) = Cell{kBlankChar, record->textAttr};
        }
    }
    showRect(*record, record->ring, record->ring, record->ring + record->width() - 1,
             record->ring + record->height() - 1);
}

// Blanks from column x to the end of row y and shows only that stretch.
void WindowLayer::clearToLineEnd(TextWindow window, int x, int y) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    for (int column = x; column < record->width(); ++column) {
        record->interior(column, y) = Cell{kBlankChar, record->textAttr};
    }
    showRect(*record, x + record->ring, y + record->ring, record->ring + record->width() - 1,
             y + record->ring);
}

// The count is clamped to the height, so a count of the height or more blanks everything. Rows are
// copied top down, which reads each source row (y + count) before it is overwritten. For example,
// with height 5 and count 2, rows 0 to 2 take rows 2 to 4, and rows 3 and 4 become blank in
// textAttr. The cursor is not moved.
void WindowLayer::scrollRows(Record& record, int count) {
    const int height = record.height();
    count = std::min(count, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < record.width(); ++x) {
            record.interior(x, y) = y + count < height ? record.interior(x, y + count)
                                                       : Cell{kBlankChar, record.textAttr};
        }
    }
    showRect(record, record.ring, record.ring, record.ring + record.width() - 1,
             record.ring + height - 1);
}

// Rows from y down are shifted by count and the bottom rows are lost. Copying goes bottom up so
// each source row is read before it is overwritten. For example, with height 5, y 1 and count 2,
// row 4 takes row 2, row 3 takes row 1, rows 1 and 2 become blank, and row 0 is untouched. Only
// the rows from y down are shown again.
void WindowLayer::insertLines(TextWindow window, int y, int count) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || count <= 0 || y < 0 || y >= record->height()) {
        return;
    }
    const int height = record->height();
    count = std::min(count, height);
    for (int row = height - 1; row >= y; --row) {
        for (int x = 0; x < record->width(); ++x) {
            record->interior(x, row) = row - count >= y ? record->interior(x, row - count)
                                                        : Cell{kBlankChar, record->textAttr};
        }
    }
    showRect(*record, record->ring, y + record->ring, record->ring + record->width() - 1,
             record->ring + height - 1);
}

// A count of zero or less is ignored here, before scrollRows, which does no such check.
void WindowLayer::scrollUp(TextWindow window, int count) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || count <= 0) {
        return;
    }
    scrollRows(*record, count);
}

// Only later writes see the new flag. Text already drawn is not reflowed.
void WindowLayer::setWrap(TextWindow window, bool wrap) {
    Update update(*this);
    if (Record* record = find(window)) {
        record->wrap = wrap;
    }
}

// A position outside the interior is ignored and the cursor stays where it was.
void WindowLayer::moveCursor(TextWindow window, int x, int y) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    record->cursorX = x;
    record->cursorY = y;
}

// Steps back one cell at a time and goes from column 0 to the last column of the row above. It
// stops at the top-left cell and erases nothing.
void WindowLayer::cursorBack(TextWindow window, int count) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (record->cursorX > 0) {
            --record->cursorX;
        } else if (record->cursorY > 0) {
            --record->cursorY;
            record->cursorX = record->width() - 1;
        } else {
            break;
        }
    }
}

// Takes only the screen lock, as a const read. An unknown window gives a default WindowPoint.
WindowPoint WindowLayer::getCursor(TextWindow window) const {
    ScreenLockGuard guard(lock_);
    const Record* record = find(window);
    return record == nullptr ? WindowPoint{} : WindowPoint{record->cursorX, record->cursorY};
}

// An unknown window leaves no cursor window at all, rather than keeping the previous one.
void WindowLayer::setCursorWindow(TextWindow window) {
    Update update(*this);
    cursorWindow_ = find(window) != nullptr ? window : kNoWindow;
}

void WindowLayer::setCursorVisible(TextWindow window, bool visible) {
    Update update(*this);
    if (Record* record = find(window)) {
        record->cursorVisible = visible;
    }
}

}  // namespace quorbel::ui
