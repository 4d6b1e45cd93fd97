// Reading one whole key: an extended key's 0 and its scan code together, so
// a key press is always consumed whole.
#pragma once

#include "ui/window_layer.hpp"

namespace quorbel::ui {

struct Key {
    int code = 0;  // the character, or the scan code when extended
    bool extended = false;

    bool is(int character) const { return !extended && code == character; }
    bool isExtended(int scan) const { return extended && code == scan; }
};

// Waits for a key and reads it whole.
Key readWholeKey(WindowLayer& layer);

}  // namespace quorbel::ui
