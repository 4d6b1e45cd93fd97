#include "ui/key_input.hpp"

namespace quorbel::ui {

Key readWholeKey(WindowLayer& layer) {
    for (;;) {
        if (const std::optional<Key> key = layer.nextKey(true)) {
            return *key;
        }
    }
}

}  // namespace quorbel::ui
