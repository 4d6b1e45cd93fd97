/*
 * Reads a line of text into a caller's buffer at a window position. Plain keys are echoed one
 * character at a time, with Backspace erasing the last echo. In a Unicode terminal TypedLine holds
 * code-page-437 bytes until a character that code page lacks turns the whole line into UTF-8, and
 * then it redraws the whole line after every change. The line's encoding is never stored: it is
 * judged again from the buffer's bytes each time.
 */
#include "ui/line_input.hpp"

#include "core/text/charset_text.hpp"
#include "core/text/line_encoding.hpp"
#include "core/text/shown_text.hpp"
#include "platform/terminal/cp437.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ui {

namespace {

// A line typed in a UTF-8 terminal: code-page-437 bytes as typed, until a
// character the code page lacks makes it UTF-8 (what was typed before
// converted). Shown whole again after each change.
class TypedLine {
  public:
    TypedLine(WindowLayer& layer, TextWindow window, std::string& buffer, int x, int y, int size)
        : layer_(layer), window_(window), buffer_(buffer), x_(x), y_(y), size_(size) {}

    // The encoding is derived from the bytes each time, so a buffer converted once is seen as
    // UTF-8 from then on.
    bool utf8() const { return text::lineEncoding(buffer_) == text::Encoding::kUtf8; }

    void type(char32_t codePoint) {
        std::string changed = buffer_;
        const int byte = platform::cp437FromCodePoint(codePoint);
        // A character stays one byte while the line is still code page 437 and the page has it.
        // Otherwise the line so far is converted and the character is appended as UTF-8.
        if (!utf8() && byte >= 0) {
            changed += static_cast<char>(byte);
        } else {
            if (!utf8()) {
                changed = text::cp437ToUtf8(changed);
            }
            platform::appendUtf8(changed, codePoint);
        }
        // Work is done on a copy, so a character that would push the line past size - 1 bytes is
        // dropped whole and the buffer, conversion included, stays as it was.
        if (static_cast<int>(changed.size()) + 1 > size_) {
            return;
        }
        show(std::move(changed));
    }

    void takeBack() {
        if (buffer_.empty()) {
            return;
        }
        std::string changed = buffer_;
        std::size_t keep = changed.size() - 1;
        if (utf8()) {
            // In UTF-8, continuation bytes (10xxxxxx) are stepped over, so a whole character is
            // removed: for "é" (C3 A9) keep goes from 1 to 0 and both bytes go.
            while (keep > 0 && (static_cast<unsigned char>(changed[keep]) & 0xC0) == 0x80) {
                --keep;
            }
        }
        changed.resize(keep);
        show(std::move(changed));
    }

  private:
    void show(std::string changed) {
        // The old width is measured before the swap, so the blanks cover the old text even when
        // the new line is shorter.
        const int before = text::shownWidth(buffer_, true);
        buffer_ = std::move(changed);
        layer_.putTextAt(window_, x_, y_, std::string(static_cast<std::size_t>(before), ' '));
        layer_.putTextAt(window_, x_, y_, buffer_);
        layer_.moveCursor(window_, x_ + text::shownWidth(buffer_, true), y_);
    }

    WindowLayer& layer_;
    TextWindow window_;
    std::string& buffer_;
    int x_;
    int y_;
    int size_;
};

}  // namespace

void inputLine(WindowLayer& layer, TextWindow window, std::string& buffer, int x, int y, int size) {
    layer.moveCursor(window, x, y);
    // The buffer is emptied first, so the line always starts blank whatever the caller passed.
    buffer.clear();
    TypedLine typed(layer, window, buffer, x, y, size);
    const bool unicode = layer.unicode();
    for (;;) {
        const Key key = readWholeKey(layer);
        // In a Unicode terminal a typed character comes as the kScanTyped key carrying its code
        // point.
        if (unicode && key.isExtended(platform::kScanTyped)) {
            typed.type(key.codePoint);
            continue;
        }
        // Every other extended key is ignored.
        if (key.extended) {
            continue;
        }
        if (key.code == keys::kEnter) {
            return;
        }
        if (key.code == keys::kEsc) {
            buffer.clear();
            return;
        }
        // Once the line is UTF-8, plain keys go through TypedLine too; a code of 128 or more is
        // read as a code-page-437 byte and converted to its code point.
        if (unicode && typed.utf8()) {
            if (key.code == keys::kBackspace) {
                typed.takeBack();
            } else if (key.code >= 128) {
                typed.type(platform::cp437CodePoint(static_cast<std::uint8_t>(key.code)));
            } else {
                typed.type(static_cast<char32_t>(key.code));
            }
            continue;
        }
        // Backspace on the one-byte path moves back, writes a blank and moves back again to erase
        // the echo; on an empty buffer it does nothing.
        if (key.code == keys::kBackspace) {
            if (!buffer.empty()) {
                buffer.pop_back();
                layer.cursorBack(window, 1);
                layer.putChar(window, ' ');
                layer.cursorBack(window, 1);
            }
            continue;
        }
        // At most size - 1 characters are taken; further keys are dropped without echo.
        if (static_cast<int>(buffer.size()) + 1 < size) {
            buffer.push_back(static_cast<char>(key.code));
            layer.putChar(window, static_cast<char>(key.code));
        }
    }
}

}  // namespace quorbel::ui
