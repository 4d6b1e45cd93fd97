// The seam between the window layer and whatever shows its cells: a grid of
// code-page-437 characters with PC attributes, the hardware cursor, and the
// keyboard. The terminal backend puts the grid on the sysop's terminal; the
// memory backend keeps it for tests.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/process/clock.hpp"
#include "platform/terminal/key_event.hpp"

namespace quorbel::platform {

// One character cell: a code-page-437 byte and a PC text attribute
// (background in the high four bits, foreground in the low four). A cell of
// a UTF-8 line holds a Unicode character instead (`glyph`), perhaps with one
// combining mark over it; a wide character takes two cells, its left and its
// right half. `ch` then holds the character's code-page-437 byte where that
// code page has one (else '?'), so a reader of bytes still sees the text.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    std::uint16_t mark = 0;   // a combining mark of the Basic Multilingual Plane, or 0
    std::uint32_t glyph = 0;  // 0: the cell shows `ch` as code page 437

    static constexpr std::uint32_t kCodeMask = 0x1FFFFF;
    static constexpr std::uint32_t kWideLeft = 1u << 29;
    static constexpr std::uint32_t kWideRight = 1u << 30;

    char32_t codePoint() const { return glyph & kCodeMask; }
    // A character of a UTF-8 line that the terminal may be sent as it is:
    // never a control character.
    bool showsCodePoint() const {
        const char32_t code = codePoint();
        return glyph != 0 && code >= 0x20 && !(code >= 0x7F && code < 0xA0);
    }
    bool isUnicode() const { return glyph != 0; }
    bool isWideLeft() const { return (glyph & kWideLeft) != 0; }
    bool isWideRight() const { return (glyph & kWideRight) != 0; }
    // The same character in the same attribute, one half against the other.
    bool pairsWith(const Cell& right) const {
        return isWideLeft() && right.isWideRight() && right.codePoint() == codePoint() &&
               right.mark == mark;
    }

    // Eight bytes compared at once: the screen compares many cells a frame.
    bool operator==(const Cell& other) const {
        return std::bit_cast<std::uint64_t>(*this) == std::bit_cast<std::uint64_t>(other);
    }
};
static_assert(sizeof(Cell) == 8);

// Where the hardware cursor stands, in screen coordinates, and whether it
// is shown at all.
struct CursorState {
    bool visible = false;
    int x = 0;
    int y = 0;

    bool operator==(const CursorState&) const = default;
};

// The composed picture of the screen. Every change records the span of the
// row it touched, so a backend looks only at what may have changed.
class CellGrid {
  public:
    CellGrid(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }

    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }
    // Stores the cell when it lies on the screen and differs.
    void set(int x, int y, Cell cell);

    // The changed span of row y since clearDamage; first > last when none.
    int damageFirst(int y) const { return damage_[y].first; }
    int damageLast(int y) const { return damage_[y].last; }
    bool damaged() const { return anyDamage_; }
    void clearDamage();
    // Marks every cell changed, so the next show sends the whole picture.
    void damageAll();

  private:
    struct Span {
        int first;
        int last;
    };
    int index(int x, int y) const { return y * columns_ + x; }

    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    std::vector<Span> damage_;
    bool anyDamage_ = false;
};

class Screen {
  public:
    virtual ~Screen() = default;

    // The screen's size; it changes only where nextKey reported a resize.
    virtual int columns() const = 0;
    virtual int rows() const = 0;

    // Shows the changed cells of the grid and puts the cursor. The caller
    // holds the screen lock, so only one thread shows at a time.
    virtual void show(const CellGrid& grid, const CursorState& cursor) = 0;

    // The next key, whole; nothing when wait is off and no key is waiting.
    // Keys are never echoed. A key with the scan code kScanResize reports a
    // new size.
    virtual std::optional<KeyEvent> nextKey(bool wait) = 0;

    // Waits up to `milliseconds` for a key, for a box that a key may end
    // early: the key, or nothing when the time ran out. A backend whose keys
    // are a script for later reads (the memory screen) only pauses, through
    // the sleeper.
    virtual std::optional<KeyEvent> keyWithin(int milliseconds, Sleeper& sleeper) {
        sleeper.sleepMs(milliseconds);
        return std::nullopt;
    }

    // Gives a key read only to look at it back to the keys to come, as the
    // next one; false for a backend that cannot (its reader keeps it). The
    // memory screen's script takes it back, so that its reads stay as
    // typed.
    virtual bool putKeyBack(const KeyEvent&) { return false; }

    // Drops the keys typed so far, for a prompt that must not take keys
    // typed before it was shown. A new size among them is still reported by
    // the next nextKey. A backend whose keys are a script keeps them.
    virtual void discardTypeAhead() {}

    // Gives the terminal back for a program that needs it (normal screen,
    // the modes it had, cursor shown) and takes it again; resume shows the
    // next frame whole. Backends without a terminal do nothing.
    virtual void suspend() {}
    virtual void resume() {}

    // Whether the terminal shows UTF-8 text (its locale says so), so that
    // the characters of UTF-8 lines may be sent as they are. Otherwise
    // every byte shows as its code-page-437 glyph, as it always did.
    virtual bool showsUtf8() const { return false; }
};

}  // namespace quorbel::platform
