#include "ui/key_input.hpp"

#include "platform/terminal/pc_keys.hpp"

namespace quorbel::ui {

Key readWholeKey(WindowLayer& layer) {
    for (;;) {
        const std::optional<Key> key = layer.nextKey(true);
        // The layer has already taken a new screen size; dialogs stay as
        // they are.
        if (key && !key->isExtended(platform::kScanResize)) {
            return *key;
        }
    }
}

Key readKeyOrResize(WindowLayer& layer) {
    for (;;) {
        if (const std::optional<Key> key = layer.nextKey(true)) {
            return *key;
        }
    }
}

}  // namespace quorbel::ui
