/*
 * Keeps a stack of text windows and composes them onto a cell grid that is sent to the screen.
 * Each window record holds its own cells, border included; the last record in the stack is the top
 * window. A write changes the record's cells first and reaches the grid only where that record is
 * the topmost open window. Open, close and restack recompose whole areas from the stack and the
 * background. Each operation holds the screen lock through an Update, and flush sends the grid and
 * cursor when the outermost hold ends. Key reads flush first, let go of every hold while waiting,
 * and rebuild the grid when a resize key arrives.
 */
#include "ui/window_layer.hpp"

#include <algorithm>
#include <array>
#include <chrono>

#include <utility>
#include "platform/terminal/pc_keys.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

using platform::Cell;

namespace {

// createWindow refuses any window whose right minus left or bottom minus top is larger than this,
// which bounds a record's cell buffer.
constexpr int kLargestSpan = 1000;
constexpr unsigned char kBlank = ' ';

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

// Styles 1 to 4 pick a row of the table. Any other value is used as the character of all eight
// border positions, cut to a byte: style 42 draws every border cell as byte 42.
BorderChars borderChars(int style) {
    if (style >= 1 && style <= 4) {
        return kBorders[static_cast<std::size_t>(style - 1)];
    }
    const auto c = static_cast<unsigned char>(style);
    return {c, c, c, c, c, c, c, c};
}

}  // namespace

// left, top, right and bottom are the interior's inclusive corners in screen coordinates. cells
// covers the outer rectangle, which is the interior grown by ring on each side.
struct WindowLayer::Record {
    int id = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int ring = 0;  // 1 with a border, 0 without
    int style = 0;
    std::uint8_t borderAttr = 0;
    std::uint8_t textAttr = 0;
    std::vector<Cell> cells;  // the outer rectangle, row by row
    int cursorX = 0;
    int cursorY = 0;
    bool wrap = true;
    bool open = false;
    bool cursorVisible = true;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    int outerWidth() const { return width() + 2 * ring; }
    int outerHeight() const { return height() + 2 * ring; }
    int outerLeft() const { return left - ring; }
    int outerTop() const { return top - ring; }
    // Tests the outer rectangle in screen coordinates, so a window's border hides what lies
    // beneath it.
    bool covers(int x, int y) const {
        return x >= outerLeft() && x < outerLeft() + outerWidth() && y >= outerTop() &&
               y < outerTop() + outerHeight();
    }
    // Takes interior coordinates relative to the window and excludes the border.
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    Cell& outer(int ox, int oy) {
        return cells[static_cast<std::size_t>(oy) * outerWidth() + static_cast<std::size_t>(ox)];
    }
    const Cell& outer(int ox, int oy) const {
        return cells[static_cast<std::size_t>(oy) * outerWidth() + static_cast<std::size_t>(ox)];
    }
    // Shifts by the ring: with a border, interior(0, 0) is outer(1, 1).
    Cell& interior(int x, int y) { return outer(x + ring, y + ring); }
};

// One layer operation: holds the screen lock. What it changed is shown when
// the outermost hold of the lock ends (the lock's frame hook), so many
// operations under one hold make one frame.
class WindowLayer::Update {
  public:
    explicit Update(WindowLayer& layer) : guard_(layer.lock_) {}
    Update(const Update&) = delete;
    Update& operator=(const Update&) = delete;

  private:
    ScreenLockGuard guard_;
};

WindowLayer::WindowLayer(platform::Screen& screen)
    : screen_(screen),
      grid_(screen.columns(), screen.rows()),
      background_(static_cast<std::size_t>(std::max(screen.columns(), 0)) *
                  static_cast<std::size_t>(std::max(screen.rows(), 0))) {
    // Every outermost release of the lock now flushes. The destructor clears the hook so the lock
    // stops calling into this object once it is gone.
    lock_.setFrameHook([this] { flush(); });
}

WindowLayer::~WindowLayer() {
    lock_.setFrameHook({});
}

// The capacity only caps how many windows createWindow keeps; this always returns true.
bool WindowLayer::initWindows(int capacity) {
    Update update(*this);
    capacity_ = std::max(capacity, 0);
    return true;
}

WindowSize WindowLayer::queryScreenSize() const {
    return {grid_.columns(), grid_.rows()};
}

// Searches the stack linearly by id. createWindow hands out ids by counting up, and a null handle
// finds nothing.
WindowLayer::Record* WindowLayer::find(TextWindow window) const {
    if (!window) {
        return nullptr;
    }
    for (const auto& record : stack_) {
        if (record->id == window.id()) {
            return record.get();
        }
    }
    return nullptr;
}

// Returns stack_.size() when the record is not in the stack.
std::size_t WindowLayer::stackIndex(const Record* record) const {
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        if (stack_[i].get() == record) {
            return i;
        }
    }
    return stack_.size();
}

// Searches from the top of the stack down. Closed windows are passed over, so they hide nothing.
const WindowLayer::Record* WindowLayer::topmostAt(int x, int y) const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if ((*it)->open && (*it)->covers(x, y)) {
            return it->get();
        }
    }
    return nullptr;
}

// Copies one outer cell to the grid only if it is on screen and this record is the topmost window
// there. A write into a covered window therefore changes only its own buffer.
void WindowLayer::showCell(const Record& record, int outerX, int outerY) {
    if (!record.open) {
        return;
    }
    const int x = record.outerLeft() + outerX;
    const int y = record.outerTop() + outerY;
    if (!grid_.contains(x, y) || topmostAt(x, y) != &record) {
        return;
    }
    grid_.set(x, y, record.outer(outerX, outerY));
}

// The bounds are clipped to the outer rectangle, so callers can pass rows or columns that run past
// it.
void WindowLayer::showRect(const Record& record, int outerX0, int outerY0, int outerX1,
                           int outerY1) {
    if (!record.open) {
        return;
    }
    for (int oy = std::max(outerY0, 0); oy <= std::min(outerY1, record.outerHeight() - 1); ++oy) {
        for (int ox = std::max(outerX0, 0); ox <= std::min(outerX1, record.outerWidth() - 1);
             ++ox) {
            showCell(record, ox, oy);
        }
    }
}

// Recomposes each screen cell from the topmost open window, or from background_ where none covers
// it. Open, close and restack need this, because what shows beneath a window changes with them.
void WindowLayer::repaintArea(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, grid_.columns() - 1);
    y1 = std::min(y1, grid_.rows() - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Record* top = topmostAt(x, y);
            if (top != nullptr) {
                grid_.set(x, y, top->outer(x - top->outerLeft(), y - top->outerTop()));
            } else {
                grid_.set(x, y, background_[static_cast<std::size_t>(y) * grid_.columns() + x]);
            }
        }
    }
}

void WindowLayer::repaintWindow(const Record& record) {
    repaintArea(record.outerLeft(), record.outerTop(), record.outerLeft() + record.outerWidth() - 1,
                record.outerTop() + record.outerHeight() - 1);
}

void WindowLayer::flush() {
    // The hardware cursor shows only at an open, visible cursor window's
    // cursor, and only where no window above covers that cell.
    platform::CursorState cursor;
    if (const Record* record = find(cursorWindow_);
        record != nullptr && record->open && record->cursorVisible) {
        const int x = record->left + record->cursorX;
        const int y = record->top + record->cursorY;
        if (grid_.contains(x, y) && topmostAt(x, y) == record) {
            cursor = {true, x, y};
        }
    }
    if (!cursor.visible) {
        cursor = {};
    }
    // The grid is sent only when it is damaged, when the shown cursor is unknown (after a resize
    // or a resume) or when the cursor has changed.
    if (grid_.damaged() || !cursorKnown_ || !(cursor == shownCursor_)) {
        screen_.show(grid_, cursor);
        grid_.clearDamage();
        shownCursor_ = cursor;
        cursorKnown_ = true;
    }
}

// Records stay in the stack, closed. The nested Updates join the outer hold, so the screen changes
// in one frame.
void WindowLayer::closeAllWindows() {
    Update update(*this);
    for (const auto& record : stack_) {
        closeWindow(TextWindow(record->id));
    }
}

// Blanks the background and the grid. Open windows keep their cells but show again only when their
// area is repainted or written.
void WindowLayer::clearScreen() {
    Update update(*this);
    std::fill(background_.begin(), background_.end(), Cell{kBlank, palette::kBlank});
    for (int y = 0; y < grid_.rows(); ++y) {
        for (int x = 0; x < grid_.columns(); ++x) {
            grid_.set(x, y, Cell{kBlank, palette::kBlank});
        }
    }
}

// Returns kNoWindow when the stack is full, the corners are reversed or a span is too large. A new
// window starts closed, on top of the stack, blank in textAttr with its border already in its
// cells. Example: left 10, right 19, top 5, bottom 7 with a border gives an outer 12 by 5 buffer
// of 60 cells.
TextWindow WindowLayer::createWindow(int left, int top, int right, int bottom, int borderStyle,
                                     std::uint8_t borderAttr, std::uint8_t textAttr) {
    Update update(*this);
    if (static_cast<int>(stack_.size()) >= capacity_ || right < left || bottom < top ||
        right - left > kLargestSpan || bottom - top > kLargestSpan) {
        return kNoWindow;
    }
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    record->left = left;
    record->top = top;
    record->right = right;
    record->bottom = bottom;
    // Only a positive style gets a border ring; 0 or a negative style makes the outer rectangle
    // equal the interior.
    record->ring = borderStyle > 0 ? 1 : 0;
    record->style = borderStyle;
    record->borderAttr = borderAttr;
    record->textAttr = textAttr;
    record->cells.assign(static_cast<std::size_t>(record->outerWidth()) * record->outerHeight(),
                         Cell{kBlank, textAttr});
    drawRing(*record);
    const TextWindow handle(record->id);
    stack_.push_back(std::move(record));
    return handle;
}

// The sides are drawn first and the four corners last, so the corners take the corner characters.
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

// A window opened beneath others must not cover them, so its area is recomposed rather than copied
// over.
void WindowLayer::openWindow(TextWindow window) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || record->open) {
        return;
    }
    record->open = true;
    repaintWindow(*record);
}

// Recomposing the area brings back whatever lay beneath the window.
void WindowLayer::closeWindow(TextWindow window) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->open) {
        return;
    }
    record->open = false;
    repaintWindow(*record);
}

// The cursor window is reset so that flush stops looking for a deleted handle.
void WindowLayer::deleteWindow(TextWindow window) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    // No repaint: the image of a window deleted while open stays until
    // something is drawn over it.
    if (cursorWindow_ == window) {
        cursorWindow_ = kNoWindow;
    }
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(stackIndex(record)));
}

// Does nothing for style 0 or for a window made without a ring. The title is centred on the top
// row between junction characters. Example: outer width 20 and a 5-character title give room 16
// and start (16-5)/2+1 = 6, so the junctions fall at 6 and 12 with the title at 7 to 11.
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

    const int outerWidth = record->outerWidth();
    int length = static_cast<int>(title.size());
    int room = outerWidth - 4;
    // When the title and its junctions do not fit, the junctions are dropped and the room grows to
    // the width between the corners. A 12-character title on outer width 10 gets room 8 and is cut
    // to 8 characters starting at column 1.
    if (!framed || length > room) {
        framed = false;
        room = outerWidth - 2;
    }
    if (length > room) {
        length = std::max(room, 0);
    }
    const int start = (room - length) / 2 + 1;
    const BorderChars chars = borderChars(style);
    const auto put = [&](int ox, unsigned char ch, std::uint8_t attr) {
        if (ox >= 0 && ox < outerWidth) {
            record->outer(ox, 0) = Cell{ch, attr};
        }
    };
    int at = start;
    if (framed) {
        put(at++, chars.leftJunction, borderAttr);
    }
    for (int i = 0; i < length; ++i) {
        put(at++, static_cast<unsigned char>(title[static_cast<std::size_t>(i)]), titleAttr);
    }
    if (framed) {
        put(at, chars.rightJunction, borderAttr);
    }
    repaintWindow(*record);
}

// Writes from a given point without moving the window's cursor. Characters are not interpreted, so
// a newline becomes a cell. With wrap the text continues on the next row; it stops at the bottom
// and never scrolls.
void WindowLayer::putTextAt(TextWindow window, int x, int y, std::string_view text) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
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

// On the last row the contents scroll up instead, so the cursor stays on the bottom row.
void WindowLayer::newLine(Record& record) {
    if (record.cursorY + 1 < record.height()) {
        ++record.cursorY;
    } else {
        scrollRows(record, 1);
    }
}

// A newline is the only character with a meaning: it goes to column 0 of the next row, scrolling
// at the bottom.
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

void WindowLayer::putText(TextWindow window, std::string_view text) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    for (char ch : text) {
        writeAtCursor(*record, static_cast<unsigned char>(ch));
    }
}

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

// Changes only attributes and keeps the characters. It wraps and stops exactly as putTextAt does.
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

// The cursor position is left as it was.
void WindowLayer::clearWindow(TextWindow window) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    for (int y = 0; y < record->height(); ++y) {
        for (int x = 0; x < record->width(); ++x) {
            record->interior(x, y) = Cell{kBlank, record->textAttr};
        }
    }
    showRect(*record, record->ring, record->ring, record->ring + record->width() - 1,
             record->ring + record->height() - 1);
}

void WindowLayer::clearToLineEnd(TextWindow window, int x, int y) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    for (int column = x; column < record->width(); ++column) {
        record->interior(column, y) = Cell{kBlank, record->textAttr};
    }
    showRect(*record, x + record->ring, y + record->ring, record->ring + record->width() - 1,
             y + record->ring);
}

// Count is clamped to the height. Rows move up by count and the bottom count rows turn blank.
// Going top down reads each source row before it is overwritten. Example: height 5 and count 2
// make row 0 take row 2, row 2 take row 4, and rows 3 and 4 blank.
void WindowLayer::scrollRows(Record& record, int count) {
    const int height = record.height();
    count = std::min(count, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < record.width(); ++x) {
            record.interior(x, y) =
                y + count < height ? record.interior(x, y + count) : Cell{kBlank, record.textAttr};
        }
    }
    showRect(record, record.ring, record.ring, record.ring + record.width() - 1,
             record.ring + height - 1);
}

// Rows from y down shift by count and rows above y stay. The loop runs bottom up so each source
// row is read before it is overwritten. Example: y 0, count 1, height 5 make row 4 take row 3, and
// so on up to row 1 taking row 0, with row 0 blank.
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
                                                        : Cell{kBlank, record->textAttr};
        }
    }
    showRect(*record, record->ring, y + record->ring, record->ring + record->width() - 1,
             record->ring + height - 1);
}

void WindowLayer::scrollUp(TextWindow window, int count) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || count <= 0) {
        return;
    }
    scrollRows(*record, count);
}

void WindowLayer::setWrap(TextWindow window, bool wrap) {
    Update update(*this);
    if (Record* record = find(window)) {
        record->wrap = wrap;
    }
}

// A point outside the interior is ignored, so the cursor always stays inside it.
void WindowLayer::moveCursor(TextWindow window, int x, int y) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->inside(x, y)) {
        return;
    }
    record->cursorX = x;
    record->cursorY = y;
}

// Steps back past the start of a row to the last column of the row above and stops at 0, 0.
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

// Reads take the lock too but start no Update, so they can run in const methods.
WindowPoint WindowLayer::getCursor(TextWindow window) const {
    ScreenLockGuard guard(lock_);
    const Record* record = find(window);
    return record == nullptr ? WindowPoint{} : WindowPoint{record->cursorX, record->cursorY};
}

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

WindowSize WindowLayer::getWindowSize(TextWindow window) const {
    ScreenLockGuard guard(lock_);
    const Record* record = find(window);
    return record == nullptr ? WindowSize{} : WindowSize{record->width(), record->height()};
}

WindowPoint WindowLayer::getWindowOrigin(TextWindow window) const {
    ScreenLockGuard guard(lock_);
    const Record* record = find(window);
    return record == nullptr ? WindowPoint{} : WindowPoint{record->left, record->top};
}

bool WindowLayer::isOpen(TextWindow window) const {
    ScreenLockGuard guard(lock_);
    const Record* record = find(window);
    return record != nullptr && record->open;
}

bool WindowLayer::exists(TextWindow window) const {
    ScreenLockGuard guard(lock_);
    return find(window) != nullptr;
}

// Coordinates are interior ones, but the border can be reached one step outside: with a ring,
// cellOf(w, -1, -1) is the top-left corner. Points outside the outer rectangle return a default
// Cell.
platform::Cell WindowLayer::cellOf(TextWindow window, int x, int y) const {
    ScreenLockGuard guard(lock_);
    const Record* record = find(window);
    if (record == nullptr) {
        return {};
    }
    const int ox = x + record->ring;
    const int oy = y + record->ring;
    if (ox < 0 || oy < 0 || ox >= record->outerWidth() || oy >= record->outerHeight()) {
        return {};
    }
    return record->outer(ox, oy);
}

// Moves the record within the stack by a single rotation. With [A, B, C], A to the top gives [B,
// C, A] and C to the bottom gives [C, A, B]. Only this window's area is recomposed, since only the
// order over it changed.
void WindowLayer::restack(TextWindow window, StackPlace place) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr) {
        return;
    }
    const std::size_t at = stackIndex(record);
    std::size_t to = 0;
    switch (place) {
        case StackPlace::kTop:
            to = stack_.size() - 1;
            break;
        case StackPlace::kBottom:
            to = 0;
            break;
        case StackPlace::kOneUp:
            // The top window has nowhere to rise: nothing is shown again.
            if (at + 1 >= stack_.size()) {
                return;
            }
            to = at + 1;
            break;
    }
    const auto first = stack_.begin();
    const auto from = static_cast<std::ptrdiff_t>(at);
    const auto onto = static_cast<std::ptrdiff_t>(to);
    if (to > at) {
        std::rotate(first + from, first + from + 1, first + onto + 1);
    } else {
        std::rotate(first + onto, first + from, first + from + 1);
    }
    repaintWindow(*record);
}

// The flush runs in its own scope, so the screen is current before the wait. releaseAll drops
// every hold so other threads can draw while this one blocks, and reacquire restores the same
// count. A resize key rebuilds the grid, sets the notice, and is still returned to the caller.
std::optional<platform::KeyEvent> WindowLayer::nextKey(bool wait) {
    {
        // Whatever is pending reaches the screen before the wait, also when
        // the caller holds the lock around the whole dialog.
        Update update(*this);
        flush();
    }
    const int holds = lock_.releaseAll();
    std::optional<platform::KeyEvent> key = screen_.nextKey(wait);
    lock_.reacquire(holds);
    if (key && key->isExtended(platform::kScanResize)) {
        takeScreenSize();
        resizeNotice_ = true;
    }
    return key;
}

// Threads other than keyThread_ only sleep and get no key. On the key thread a resize does not end
// the wait: the time left is measured from the deadline again. Example: 2000 ms with a resize
// after 500 ms waits about 1500 ms more.
std::optional<platform::KeyEvent> WindowLayer::keyWithin(int milliseconds,
                                                         platform::Sleeper& sleeper) {
    present();
    if (std::this_thread::get_id() != keyThread_) {
        sleeper.sleepMs(milliseconds);
        return std::nullopt;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int left = milliseconds;
    for (;;) {
        const int holds = lock_.releaseAll();
        std::optional<platform::KeyEvent> key = screen_.keyWithin(left, sleeper);
        lock_.reacquire(holds);
        if (!key || !key->isExtended(platform::kScanResize)) {
            return key;
        }
        takeScreenSize();
        resizeNotice_ = true;
        present();
        left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now())
                                    .count());
        if (left <= 0) {
            return std::nullopt;
        }
    }
}

// Only the key thread discards keys. A held-back scan code is dropped too, so no half of an
// extended key survives.
void WindowLayer::discardTypeAhead() {
    present();
    if (std::this_thread::get_id() != keyThread_) {
        return;
    }
    Update update(*this);
    screen_.discardTypeAhead();
    pendingScan_ = -1;
}

bool WindowLayer::takeResizeNotice() {
    Update update(*this);
    return std::exchange(resizeNotice_, false);
}

// Sizes are clamped to at least 1 by 1. The background is reset to blank, the whole grid is marked
// damaged and the cursor is marked unknown, so the next flush resends everything.
void WindowLayer::takeScreenSize() {
    Update update(*this);
    const int columns = std::max(screen_.columns(), 1);
    const int rows = std::max(screen_.rows(), 1);
    grid_ = platform::CellGrid(columns, rows);
    background_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                       Cell{kBlank, palette::kBlank});
    // Windows keep their cells: what fits on the new screen shows again.
    repaintArea(0, 0, columns - 1, rows - 1);
    grid_.damageAll();
    cursorKnown_ = false;
}

// Returns an extended key in two calls: 0 first, then its code on the next call from pendingScan_.
// Returns -1 when no key comes.
int WindowLayer::readKey(bool, bool wait, bool) {
    if (pendingScan_ >= 0) {
        return std::exchange(pendingScan_, -1);
    }
    std::optional<platform::KeyEvent> key = nextKey(wait);
    // The PC keyboard's codes have no mouse: its reports are passed over.
    while (key && key->isExtended(platform::kScanMouse)) {
        key = nextKey(wait);
    }
    if (!key) {
        return -1;
    }
    if (key->extended) {
        pendingScan_ = key->code;
        return 0;
    }
    return key->code;
}

// flush is called directly, so the screen is brought up to date even while the caller holds the
// lock around a longer change.
void WindowLayer::present() {
    Update update(*this);
    flush();
}

// The pending frame is shown first, so the screen holds the latest image while it is suspended.
void WindowLayer::suspendScreen() {
    Update update(*this);
    flush();
    screen_.suspend();
}

void WindowLayer::resumeScreen() {
    Update update(*this);
    screen_.resume();
    // The program may have drawn anywhere: everything is shown again.
    grid_.damageAll();
    cursorKnown_ = false;
}

}  // namespace quorbel::ui
