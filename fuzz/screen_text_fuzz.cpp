// Text on the screen: whatever bytes a description, a file name or a title
// holds, what reaches the terminal is glyphs and the renderer's own cursor
// and colour sequences, never a control character of the text: on a
// terminal of any locale, and on a UTF-8 one where UTF-8 lines show their
// own characters (never an invisible format character such as a bidi
// override, which could reorder what the sysop sees).
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/terminal/screen.hpp"
#include "platform/terminal/terminal_renderer.hpp"
#include "ui/window_layer.hpp"

namespace {

using quorbel::fuzz::check;

// A screen that renders every picture for a terminal and checks the bytes.
class CheckedTerminal final : public quorbel::platform::Screen {
  public:
    int columns() const override { return 80; }
    int rows() const override { return 25; }
    void show(const quorbel::platform::CellGrid& grid,
              const quorbel::platform::CursorState& cursor) override {
        checkTerminalBytes(renderer_.render(grid, cursor, 80, 25));
    }
    std::optional<quorbel::platform::KeyEvent> nextKey(bool) override { return std::nullopt; }

  private:
    // ESC '[' parameters and one final letter of the renderer's sequences.
    static std::size_t sequenceEnd(std::string_view bytes, std::size_t at) {
        check(at + 1 < bytes.size() && bytes[at + 1] == '[', "ESC only starts a CSI sequence");
        std::size_t i = at + 2;
        while (i < bytes.size() &&
               ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';' || bytes[i] == '?')) {
            ++i;
        }
        check(i < bytes.size() && std::string_view("Hmlh").find(bytes[i]) != std::string_view::npos,
              "only cursor, colour and cursor-visibility sequences");
        return i + 1;
    }

    // One UTF-8 glyph: well formed, and no C1 control character.
    static std::size_t glyphEnd(std::string_view bytes, std::size_t at) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        check(length != 0 && at + length <= bytes.size(), "well-formed UTF-8");
        std::uint32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[at + k]);
            check((next & 0xC0) == 0x80, "well-formed UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        check(code >= 0xA0, "no C1 control character");
        check(!(code >= 0x200B && code <= 0x200F) && !(code >= 0x202A && code <= 0x202E) &&
                  !(code >= 0x2060 && code <= 0x206F) && code != 0xFEFF,
              "no zero-width or bidi format character");
        return at + length;
    }

    static void checkTerminalBytes(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1B) {
                i = sequenceEnd(bytes, i);
            } else if (byte >= 0x80) {
                i = glyphEnd(bytes, i);
            } else {
                check(byte >= 0x20 && byte != 0x7F, "no C0 control character");
                ++i;
            }
        }
    }

    quorbel::platform::TerminalRenderer renderer_{quorbel::platform::ansiCapabilities(), 80, 25};
};

}  // namespace

namespace {

void drawText(std::string_view text, std::size_t size, bool unicode) {
    CheckedTerminal terminal;
    quorbel::ui::WindowLayer layer(terminal);
    layer.setUnicode(unicode);
    layer.initWindows(10);
    const auto window = layer.createWindow(5, 3, 60, 15, 1, 0x0F, 0x07);
    layer.openWindow(window);
    layer.setWindowBorder(window, 2, 0x0F, text.substr(0, 120), size % 2 == 0, 0x70);
    layer.putText(window, text);
    layer.putTextAt(window, 0, 5, text);
    const auto over = layer.createWindow(30, 10, 70, 20, 3, 0x0E, 0x1E);
    layer.setWrap(over, false);
    layer.putTextAt(over, 0, 0, text);
    layer.openWindow(over);
    layer.closeWindow(over);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    drawText(text, size, false);
    drawText(text, size, true);
    return 0;
}
