#include "ui/key_input.hpp"

#include "platform/terminal/pc_keys.hpp"

namespace quorbel::ui {

namespace {

Key readKeyPassing(WindowLayer& layer, bool mouse, bool resize) {
    for (;;) {
        // A resize that came while a dialog was reading keys is given out
        // now, to the screen that lays itself out again.
        if (resize && layer.takeResizeNotice()) {
            return Key{platform::kScanResize, true, {}};
        }
        const std::optional<Key> key = layer.nextKey(true);
        if (!key) {
            continue;
        }
        // The layer has already taken a new screen size; dialogs stay as
        // they are, and the notice waits for the screen below them.
        if (key->isExtended(platform::kScanResize)) {
            if (!resize) {
                continue;
            }
            layer.takeResizeNotice();  // given out here
        }
        if (key->isExtended(platform::kScanMouse) && !mouse) {
            continue;
        }
        return *key;
    }
}

}  // namespace

Key readWholeKey(WindowLayer& layer) {
    return readKeyPassing(layer, false, false);
}

Key readKeyOrMouse(WindowLayer& layer) {
    return readKeyPassing(layer, true, false);
}

Key readKeyMouseOrResize(WindowLayer& layer) {
    return readKeyPassing(layer, true, true);
}

}  // namespace quorbel::ui
