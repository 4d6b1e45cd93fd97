// The memory backend: a screen that only remembers. Tests give it a script
// of key codes and read back any cell, a row as text, and the cursor.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/terminal/screen.hpp"

namespace quorbel::platform {

class MemoryScreen final : public Screen {
  public:
    MemoryScreen(int columns, int rows);

    int columns() const override { return cells_.columns(); }
    int rows() const override { return cells_.rows(); }
    void show(const CellGrid& grid, const CursorState& cursor) override;
    // Takes the next key of the script. With wait off an empty script gives
    // nothing; with wait on it gives Esc, so a dialog left waiting ends
    // instead of hanging the test (overReads() counts these; a loop that
    // Esc does not end aborts the test after a thousand).
    std::optional<KeyEvent> nextKey(bool wait) override;
    bool putKeyBack(const KeyEvent& key) override;
    void suspend() override { ++suspendCount_; }
    void resume() override { ++resumeCount_; }
    bool showsUtf8() const override { return utf8_; }
    // A screen of a UTF-8 terminal; without this one of another locale.
    void setShowsUtf8(bool utf8) { utf8_ = utf8; }

    // Script: ordinary keys as their character, extended keys as 0 and the
    // scan code (pushExtended does both), as the PC keyboard gives them.
    void pushKeys(std::initializer_list<int> codes);
    void pushText(const std::string& text);
    void pushExtended(int scanCode);
    // A character typed in a UTF-8 terminal, as the terminal backend gives
    // it: its code-page-437 byte, or kScanTyped with the character.
    void pushTyped(char32_t codePoint);
    // A change of the screen's size, taken when the script reaches it.
    void pushResize(int columns, int rows);
    // A mouse report, as the terminal backend gives it (clicks counted).
    void pushMouse(const MouseEvent& event);
    std::size_t keysLeft() const { return script_.size(); }
    // Called at every read before the key is taken, so a test can look at
    // the screen while a dialog waits for its next key.
    void onRead(std::function<void(const MemoryScreen&)> hook) { onRead_ = std::move(hook); }
    int overReads() const { return overReads_; }

    std::uint8_t charAt(int x, int y) const { return cells_.at(x, y).ch; }
    std::uint8_t attrAt(int x, int y) const { return cells_.at(x, y).attr; }
    // The characters of row y from column x, count cells (to the end when
    // count is negative), as bytes.
    std::string rowText(int y, int x = 0, int count = -1) const;
    // The same cells as a UTF-8 terminal shows them: code-page-437 cells as
    // their glyphs, a wide character once for its two cells.
    std::string rowShown(int y, int x = 0, int count = -1) const;
    const Cell& cellAt(int x, int y) const { return cells_.at(x, y); }
    const CursorState& cursor() const { return cursor_; }
    int showCount() const { return showCount_; }
    int suspendCount() const { return suspendCount_; }
    int resumeCount() const { return resumeCount_; }

  private:
    CellGrid cells_;
    CursorState cursor_;
    std::deque<int> script_;
    std::deque<std::pair<int, int>> sizes_;  // of the resizes in the script
    std::deque<MouseEvent> mice_;            // of the mouse reports in the script
    std::deque<char32_t> typed_;             // of the kScanTyped keys in the script
    std::function<void(const MemoryScreen&)> onRead_;
    int overReads_ = 0;
    bool utf8_ = false;
    int showCount_ = 0;
    int suspendCount_ = 0;
    int resumeCount_ = 0;
};

}  // namespace quorbel::platform
