// The inside of the window layer, shared by the files that define it (the
// stack and its composition, the drawing of text, the reading of keys):
// one window's record and the hold of the screen lock every operation
// takes. Nothing outside those files includes it.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

// What an emptied cell holds, in the window's text attribute.
inline constexpr unsigned char kBlankChar = ' ';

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
    std::vector<platform::Cell> cells;  // the outer rectangle, row by row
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
    bool covers(int x, int y) const {
        return x >= outerLeft() && x < outerLeft() + outerWidth() && y >= outerTop() &&
               y < outerTop() + outerHeight();
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    platform::Cell& outer(int ox, int oy) {
        return cells[static_cast<std::size_t>(oy) * outerWidth() + static_cast<std::size_t>(ox)];
    }
    const platform::Cell& outer(int ox, int oy) const {
        return cells[static_cast<std::size_t>(oy) * outerWidth() + static_cast<std::size_t>(ox)];
    }
    platform::Cell& interior(int x, int y) { return outer(x + ring, y + ring); }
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

}  // namespace quorbel::ui
