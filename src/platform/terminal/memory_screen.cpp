/*
 * Keeps a screen in memory for tests. show() copies the cells a grid marks as changed into its own
 * grid, and nextKey() plays back a script of ints that the push methods fill: plain keys as their
 * code, extended keys as 0 and then the scan code. Resizes, mouse reports and typed characters
 * also queue their payload in a side deque, which nextKey() takes in step with their scan codes.
 * rowText() and rowShown() read the cells back.
 */
#include "platform/terminal/memory_screen.hpp"

#include "platform/terminal/cp437.hpp"
#include "platform/terminal/pc_keys.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quorbel::platform {

namespace {
constexpr int kEsc = 27;
constexpr int kMostOverReads = 1000;
}  // namespace

MemoryScreen::MemoryScreen(int columns, int rows) : cells_(columns, rows) {}

// Only each row's damaged span is copied, clipped to the smaller grid, so cells outside it keep
// what an earlier show() left.
void MemoryScreen::show(const CellGrid& grid, const CursorState& cursor) {
    for (int y = 0; y < std::min(grid.rows(), cells_.rows()); ++y) {
        const int last = std::min(grid.damageLast(y), cells_.columns() - 1);
        for (int x = grid.damageFirst(y); x <= last; ++x) {
            cells_.set(x, y, grid.at(x, y));
        }
    }
    cursor_ = cursor;
    ++showCount_;
}

bool MemoryScreen::putKeyBack(const KeyEvent& key) {
    if (key.isExtended(kScanMouse)) {
        mice_.push_front(key.mouse);
    }
    // Pushing the code before the 0 leaves the 0 in front, so the pair reads back in the order
    // nextKey() expects.
    script_.push_front(key.code);
    if (key.extended) {
        script_.push_front(0);
    }
    return true;
}

std::optional<KeyEvent> MemoryScreen::nextKey(bool wait) {
    if (onRead_) {
        onRead_(*this);
    }
    if (script_.empty()) {
        if (!wait) {
            return std::nullopt;
        }
        // A dialog that never ends on Esc would spin here for ever: end the
        // test loudly instead.
        if (++overReads_ > kMostOverReads) {
            std::fprintf(stderr, "memory screen: the key script ran out %d times\n", overReads_);
            std::abort();
        }
        return KeyEvent{kEsc, false};
    }
    const int code = script_.front();
    script_.pop_front();
    // A 0 at the script's end has no scan code after it and comes out as the plain key 0.
    if (code != 0 || script_.empty()) {
        return KeyEvent{code, false};
    }
    const int scan = script_.front();
    script_.pop_front();
    // The grid becomes a blank one of the queued size, so its cells stay empty until the next
    // show().
    if (scan == kScanResize && !sizes_.empty()) {
        cells_ = CellGrid(sizes_.front().first, sizes_.front().second);
        sizes_.pop_front();
    }
    if (scan == kScanMouse && !mice_.empty()) {
        const MouseEvent event = mice_.front();
        mice_.pop_front();
        return KeyEvent{scan, true, event};
    }
    if (scan == kScanTyped && !typed_.empty()) {
        KeyEvent key{scan, true};
        key.codePoint = typed_.front();
        typed_.pop_front();
        return key;
    }
    return KeyEvent{scan, true};
}

void MemoryScreen::pushKeys(std::initializer_list<int> codes) {
    script_.insert(script_.end(), codes.begin(), codes.end());
}

void MemoryScreen::pushText(const std::string& text) {
    for (char c : text) {
        script_.push_back(static_cast<unsigned char>(c));
    }
}

void MemoryScreen::pushResize(int columns, int rows) {
    sizes_.emplace_back(columns, rows);
    pushExtended(kScanResize);
}

void MemoryScreen::pushMouse(const MouseEvent& event) {
    mice_.push_back(event);
    pushExtended(kScanMouse);
}

void MemoryScreen::pushTyped(char32_t codePoint) {
    // A character with a code-page-437 byte goes in as that plain byte; only others need the side
    // queue.
    if (const int byte = cp437FromCodePoint(codePoint); byte >= 0) {
        script_.push_back(byte);
        return;
    }
    typed_.push_back(codePoint);
    pushExtended(kScanTyped);
}

void MemoryScreen::pushExtended(int scanCode) {
    script_.push_back(0);
    script_.push_back(scanCode);
}

std::string MemoryScreen::rowText(int y, int x, int count) const {
    std::string text;
    if (y < 0 || y >= cells_.rows()) {
        return text;
    }
    // A negative x is clipped to 0, but end still counts from x: x=-2, count=5 reads columns 0 to
    // 2.
    const int end = count < 0 ? cells_.columns() : std::min(cells_.columns(), x + count);
    for (int column = std::max(x, 0); column < end; ++column) {
        text.push_back(static_cast<char>(cells_.at(column, y).ch));
    }
    return text;
}

std::string MemoryScreen::rowShown(int y, int x, int count) const {
    std::string text;
    if (y < 0 || y >= cells_.rows()) {
        return text;
    }
    const int end = count < 0 ? cells_.columns() : std::min(cells_.columns(), x + count);
    for (int column = std::max(x, 0); column < end; ++column) {
        const Cell& cell = cells_.at(column, y);
        // The right half of a wide character is skipped, as its glyph comes with the left half.
        if (cell.isWideRight()) {
            continue;
        }
        if (!cell.showsCodePoint()) {
            text += cp437Glyph(cell.ch);
            continue;
        }
        appendUtf8(text, cell.codePoint());
        if (cell.mark != 0) {
            appendUtf8(text, cell.mark);
        }
    }
    return text;
}

}  // namespace quorbel::platform
