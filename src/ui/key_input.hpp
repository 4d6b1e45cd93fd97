// Reading one whole key: an extended key's 0 and its scan code together, so
// a key press is always consumed whole. Mouse reports reach only the readers
// that ask for them; every other dialog works by the keys alone, as it did.
#pragma once

#include "platform/terminal/key_event.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

// The key type of every dialog: the decoder's own event, never flattened.
using Key = platform::KeyEvent;

// Waits for a key and reads it whole. A new screen size is taken by the
// layer on the way and not given out as a key; mouse reports are passed
// over.
Key readWholeKey(WindowLayer& layer);

// As readWholeKey, but a mouse report comes out as the key
// platform::kScanMouse with its event: for the menus.
Key readKeyOrMouse(WindowLayer& layer);

// As readKeyOrMouse, and a new screen size also comes out, as the key
// platform::kScanResize: for a screen that lays itself out again.
Key readKeyMouseOrResize(WindowLayer& layer);

}  // namespace quorbel::ui
