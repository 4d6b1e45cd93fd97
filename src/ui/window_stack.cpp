// The window layer's stack: windows made, opened, closed, deleted and
// restacked, and their composition into the one cell grid the screen shows.
#include "ui/window_layer.hpp"

#include <algorithm>
#include <utility>

#include "ui/palette.hpp"
#include "ui/window_record.hpp"

namespace quorbel::ui {

using platform::Cell;

namespace {

// Widest span createWindow accepts, as right minus left and as bottom minus top: left 0 with right
// 1000 passes (1001 columns), while right 1001 is refused. This bounds how many cells one window
// can allocate.
constexpr int kLargestSpan = 1000;

}  // namespace

// The grid takes the screen's size as it is now, and the background clamps negative sizes to zero.
// The frame hook makes every outermost hold of the lock end in flush, which is how changes reach
// the screen.
WindowLayer::WindowLayer(platform::Screen& screen)
    : screen_(screen),
      grid_(screen.columns(), screen.rows()),
      background_(static_cast<std::size_t>(std::max(screen.columns(), 0)) *
                  static_cast<std::size_t>(std::max(screen.rows(), 0))),
      unicode_(screen.showsUtf8()) {
    lock_.setFrameHook([this] { flush(); });
}

// Removes the hook, so the lock keeps no callback into this layer once the layer is gone.
WindowLayer::~WindowLayer() {
    lock_.setFrameHook({});
}

// Only records the capacity, with a negative value taken as zero, so that createWindow refuses
// every window. The capacity counts every window in the stack, open or closed, and the call always
// reports success.
bool WindowLayer::initWindows(int capacity) {
    Update update(*this);
    capacity_ = std::max(capacity, 0);
    return true;
}

WindowSize WindowLayer::queryScreenSize() const {
    return {grid_.columns(), grid_.rows()};
}

// A linear search by id. The empty handle matches nothing, and a deleted window's id never matches
// again because nextId_ only grows.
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

// Searches from the top of the stack down and skips closed windows. covers includes the border
// ring, so a border hides what lies under it.
const WindowLayer::Record* WindowLayer::topmostAt(int x, int y) const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if ((*it)->open && (*it)->covers(x, y)) {
            return it->get();
        }
    }
    return nullptr;
}

// Takes coordinates relative to the window's outer rectangle. A cell reaches the grid only if it
// lies on the screen and no open window above covers it.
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

// The bounds are inclusive and are clamped to the window's outer rectangle.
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

// Recomposes an inclusive screen rectangle from the stack. Each cell shows the topmost open window
// there, or the background where no window covers it.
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
    // Every hidden cursor becomes the same default value, so a hidden cursor at a new position
    // does not count as a change.
    if (!cursor.visible) {
        cursor = {};
    }
    // The screen hears from the layer only when cells, the cursor, or an unknown screen state call
    // for it.
    if (grid_.damaged() || !cursorKnown_ || !(cursor == shownCursor_)) {
        screen_.show(grid_, cursor);
        grid_.clearDamage();
        shownCursor_ = cursor;
        cursorKnown_ = true;
    }
}

// Each close nests its own Update inside this one, so every window closes in a single frame. The
// windows stay in the stack and can be opened again.
void WindowLayer::closeAllWindows() {
    Update update(*this);
    for (const auto& record : stack_) {
        closeWindow(TextWindow(record->id));
    }
}

// The grid is blanked under open windows too, while their own cells are kept. Those windows show
// again only when their area is repainted.
void WindowLayer::clearScreen() {
    Update update(*this);
    std::fill(background_.begin(), background_.end(), Cell{kBlankChar, palette::kBlank});
    for (int y = 0; y < grid_.rows(); ++y) {
        for (int x = 0; x < grid_.columns(); ++x) {
            grid_.set(x, y, Cell{kBlankChar, palette::kBlank});
        }
    }
}

// The coordinates bound the interior, inclusive, and any positive style adds a one-cell ring. For
// example, 10..19 by 5..9 with style 1 gives a 10x5 interior and 12x7 = 84 cells. The new window
// goes on top of the stack but stays closed until openWindow.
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
    record->ring = borderStyle > 0 ? 1 : 0;
    record->style = borderStyle;
    record->borderAttr = borderAttr;
    record->textAttr = textAttr;
    record->cells.assign(static_cast<std::size_t>(record->outerWidth()) * record->outerHeight(),
                         Cell{kBlankChar, textAttr});
    drawRing(*record);
    const TextWindow handle(record->id);
    stack_.push_back(std::move(record));
    return handle;
}

// Repainting the whole outer rectangle lets windows stacked above it keep their place on screen.
void WindowLayer::openWindow(TextWindow window) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || record->open) {
        return;
    }
    record->open = true;
    repaintWindow(*record);
}

// The repaint brings back the windows below and the background.
void WindowLayer::closeWindow(TextWindow window) {
    Update update(*this);
    Record* record = find(window);
    if (record == nullptr || !record->open) {
        return;
    }
    record->open = false;
    repaintWindow(*record);
}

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
    // The record is destroyed here, so the pointer is not used after this line.
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(stackIndex(record)));
}

// The queries take the lock directly rather than through an Update, since they change nothing. A
// missing window gives zeros.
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

// Interior coordinates are shifted by the ring, so on a bordered window (-1, -1) is the top-left
// corner. A point outside the outer rectangle gives a default Cell.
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
            // This is safe because the window was found, so the stack is not empty.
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
    // For [A,B,C,D] with A going to the top, rotate over 0..4 with A leaving gives [B,C,D,A]. With
    // D going to the bottom, the other branch rotates 0..4 around D and gives [D,A,B,C].
    if (to > at) {
        std::rotate(first + from, first + from + 1, first + onto + 1);
    } else {
        std::rotate(first + onto, first + from, first + from + 1);
    }
    // Only the moved window's rectangle changes which window lies on top, so repainting just that
    // rectangle is enough.
    repaintWindow(*record);
}

// Each size is clamped to at least one cell. Full damage and an unknown cursor make the next flush
// send the whole screen.
void WindowLayer::takeScreenSize() {
    Update update(*this);
    const int columns = std::max(screen_.columns(), 1);
    const int rows = std::max(screen_.rows(), 1);
    grid_ = platform::CellGrid(columns, rows);
    background_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                       Cell{kBlankChar, palette::kBlank});
    // Windows keep their cells: what fits on the new screen shows again.
    repaintArea(0, 0, columns - 1, rows - 1);
    grid_.damageAll();
    cursorKnown_ = false;
}

// Calls flush directly, because the hook fires only when the outermost hold ends.
void WindowLayer::present() {
    Update update(*this);
    flush();
}

// Flushes first, so the last frame is on the terminal before it is handed over.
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
