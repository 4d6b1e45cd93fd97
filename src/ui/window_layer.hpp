// The text window layer: every picture the program shows is a rectangular
// window on the character screen. Windows overlap and each keeps its own
// cells, so hiding one or changing the stacking order brings back what lies
// beneath without its owner drawing again. The layer composes the open
// windows into one cell grid and hands it to a Screen backend. Every
// operation takes the screen lock; a missing window (none from createWindow,
// or one deleted since) makes any operation a no-op. The members are
// defined by concern: window_stack.cpp (the stack and its composition),
// window_text.cpp (drawing) and window_keys.cpp (the keyboard).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "core/screen_lock.hpp"
#include "core/text/shown_text.hpp"
#include "platform/terminal/screen.hpp"

namespace quorbel::ui {

// A handle to one window. Handles are never reused, so a handle that
// outlives its window names nothing.
class TextWindow {
  public:
    constexpr TextWindow() = default;
    constexpr explicit TextWindow(int id) : id_(id) {}
    constexpr explicit operator bool() const { return id_ != 0; }
    constexpr int id() const { return id_; }
    bool operator==(const TextWindow&) const = default;

  private:
    int id_ = 0;
};

inline constexpr TextWindow kNoWindow{};

struct WindowPoint {
    int x = 0;
    int y = 0;
    bool operator==(const WindowPoint&) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// Border styles; any value above 4 draws that character all round.
inline constexpr int kNoBorder = 0;
inline constexpr int kSingleBorder = 1;
inline constexpr int kDoubleBorder = 2;
inline constexpr int kDoubleTopSingleSide = 3;
inline constexpr int kSingleTopDoubleSide = 4;

class WindowLayer {
  public:
    explicit WindowLayer(platform::Screen& screen);
    ~WindowLayer();
    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    ScreenLock& screenLock() { return lock_; }

    // Layer-wide.
    bool initWindows(int capacity);
    void closeAllWindows();
    void clearScreen();
    WindowSize queryScreenSize() const;

    // Life cycle.
    TextWindow createWindow(int left, int top, int right, int bottom, int borderStyle,
                            std::uint8_t borderAttr, std::uint8_t textAttr);
    void openWindow(TextWindow window);
    void closeWindow(TextWindow window);
    void deleteWindow(TextWindow window);
    void setWindowBorder(TextWindow window, int style, std::uint8_t borderAttr,
                         std::string_view title, bool framed, std::uint8_t titleAttr);

    // Whether the terminal shows UTF-8: then a text's UTF-8 lines show as
    // their characters (a line is decided by itself, text/line_encoding);
    // otherwise, and for every code-page-437 line, a byte shows in a cell.
    void setUnicode(bool unicode);
    bool unicode() const { return unicode_; }

    // Drawing, in the window's text attribute. Texts are shown as the
    // layer's unicode setting says; a wide character that does not fit
    // before the window's edge goes to the next row, or is left out where
    // the window does not wrap.
    void putTextAt(TextWindow window, int x, int y, std::string_view text);
    // Characters already laid out (text/shown_text), from (x, y) on one
    // row, as far as they fit.
    void putShownAt(TextWindow window, int x, int y, std::span<const text::ShownChar> chars);
    void putText(TextWindow window, std::string_view text);
    void putCharAt(TextWindow window, int x, int y, char ch);
    void putChar(TextWindow window, char ch);
    void paintCells(TextWindow window, int x, int y, std::uint8_t attr, int count);
    void clearWindow(TextWindow window);
    void clearToLineEnd(TextWindow window, int x, int y);
    void insertLines(TextWindow window, int y, int count);
    void scrollUp(TextWindow window, int count);
    void setWrap(TextWindow window, bool wrap);

    // Cursor.
    void moveCursor(TextWindow window, int x, int y);
    void cursorBack(TextWindow window, int count);
    WindowPoint getCursor(TextWindow window) const;
    void setCursorWindow(TextWindow window);
    void setCursorVisible(TextWindow window, bool visible);

    // Queries.
    WindowSize getWindowSize(TextWindow window) const;
    WindowPoint getWindowOrigin(TextWindow window) const;
    bool isOpen(TextWindow window) const;
    bool exists(TextWindow window) const;

    // Stacking order: a window moves to the top of the stack, to its
    // bottom, or one place up, and shows again as far as it now lies on
    // top.
    enum class StackPlace { kTop, kBottom, kOneUp };
    void restack(TextWindow window, StackPlace place);
    void bringToTop(TextWindow window) { restack(window, StackPlace::kTop); }
    void sendToBack(TextWindow window) { restack(window, StackPlace::kBottom); }
    void raiseOneStep(TextWindow window) { restack(window, StackPlace::kOneUp); }

    // The keyboard. Whatever was drawn reaches the screen first; the screen
    // lock is let go of while waiting, so background threads can draw
    // meanwhile. nextKey gives the key whole (nothing when wait is off and
    // no key is waiting); readKey gives it as the PC keyboard did: an
    // ordinary key's character, or 0 and on the next call the scan code;
    // -1 when nothing is waiting. Keys are never echoed; the interrupt flag
    // has no effect on this platform. When the screen reports a new size
    // (the key kScanResize), the layer takes it and shows every window
    // again as far as it fits, before the key is given out.
    std::optional<platform::KeyEvent> nextKey(bool wait);
    int readKey(bool echo, bool wait, bool interrupt);

    // Waits up to `milliseconds` for a key, whatever was drawn shown first:
    // the key (read whole), or nothing when the time ran out. A new screen
    // size meanwhile is taken and the wait goes on. Only the thread that
    // reads the keys (the one that made the layer) waits for a key; another
    // thread (a background job's box) only pauses, through the sleeper.
    std::optional<platform::KeyEvent> keyWithin(int milliseconds, platform::Sleeper& sleeper);

    // Drops the keys typed before now, whatever was drawn shown first: for
    // prompts and questions, which must not take keys typed before the
    // sysop could see them. Nothing happens on another thread than the
    // one that reads the keys.
    void discardTypeAhead();

    // A key read only to look at it (is it Esc?) and not taken: the next
    // read gives it first, so that a long step that looks at the keyboard
    // loses no type-ahead.
    void putKeyBack(platform::KeyEvent key);

    // True once after nextKey took a new screen size: a reader that lays
    // its screen out again asks, so that a resize a dialog passed over is
    // not lost.
    bool takeResizeNotice();

    // Shows what was drawn now, even under a held lock: for progress that
    // must be seen before a long step (reading a large list).
    void present();

    // Gives the terminal to an outside program and takes it back with the
    // whole screen shown again.
    void suspendScreen();
    void resumeScreen();

    // What a window's own buffer holds at interior (x, y), border ring
    // included from (-1, -1): for tests and for drawing code that reads back.
    platform::Cell cellOf(TextWindow window, int x, int y) const;

  private:
    struct Record;
    class Update;

    Record* find(TextWindow window) const;
    std::size_t stackIndex(const Record* record) const;
    const Record* topmostAt(int x, int y) const;
    void showCell(const Record& record, int outerX, int outerY);
    void showRect(const Record& record, int outerX0, int outerY0, int outerX1, int outerY1);
    void repaintArea(int x0, int y0, int x1, int y1);
    void repaintWindow(const Record& record);
    void drawRing(Record& record);
    void writeAtCursor(Record& record, unsigned char ch);
    void writeShownAtCursor(Record& record, const text::ShownChar& ch);
    // Puts one character at interior (x, y), both halves of a wide one.
    void putLook(Record& record, int x, int y, const text::ShownChar& ch);
    void newLine(Record& record);
    void scrollRows(Record& record, int count);
    void flush();
    void takeScreenSize();

    platform::Screen& screen_;
    mutable ScreenLock lock_;
    platform::CellGrid grid_;
    std::vector<platform::Cell> background_;
    std::vector<std::unique_ptr<Record>> stack_;  // bottom first
    int capacity_ = 0;
    int nextId_ = 1;
    TextWindow cursorWindow_;
    platform::CursorState shownCursor_;
    bool cursorKnown_ = false;
    int pendingScan_ = -1;                       // readKey's second code of an extended key
    std::optional<platform::KeyEvent> keptKey_;  // see putKeyBack
    bool resizeNotice_ = false;
    bool unicode_ = false;
    std::thread::id keyThread_ = std::this_thread::get_id();
};

}  // namespace quorbel::ui
