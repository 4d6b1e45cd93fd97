// Reading one whole key: an extended key's 0 and its scan code together, so
// a key press is always consumed whole.
#pragma once

#include "platform/terminal/key_event.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

// The key type of every dialog: the decoder's own event, never flattened.
using Key = platform::KeyEvent;

// Waits for a key and reads it whole.
Key readWholeKey(WindowLayer& layer);

}  // namespace quorbel::ui
