#include "ui/line_input.hpp"

#include "ui/key_input.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ui {

void inputLine(WindowLayer& layer, TextWindow window, std::string& buffer, int x, int y, int size) {
    layer.moveCursor(window, x, y);
    buffer.clear();
    for (;;) {
        const Key key = readWholeKey(layer);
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
        if (key.code == keys::kBackspace) {
            if (!buffer.empty()) {
                buffer.pop_back();
                layer.cursorBack(window, 1);
                layer.putChar(window, ' ');
                layer.cursorBack(window, 1);
            }
            continue;
        }
        if (static_cast<int>(buffer.size()) + 1 < size) {
            buffer.push_back(static_cast<char>(key.code));
            layer.putChar(window, static_cast<char>(key.code));
        }
    }
}

}  // namespace quorbel::ui
