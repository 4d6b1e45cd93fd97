#include "ui/key_input.hpp"

namespace quorbel::ui {

Key readWholeKey(WindowLayer& layer) {
    for (;;) {
        const int code = layer.readKey(false, true, false);
        if (code > 0) {
            return Key{code, false};
        }
        if (code == 0) {
            return Key{layer.readKey(false, true, false), true};
        }
    }
}

}  // namespace quorbel::ui
