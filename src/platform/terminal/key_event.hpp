// One key press, as it travels from the terminal's decoder through the
// screen and the window layer to the dialogs: an ordinary key's character,
// or an extended key's PC scan code. A mouse report travels the same way as
// the extended code kScanMouse with its event.
#pragma once

#include "platform/terminal/mouse_event.hpp"

namespace quorbel::platform {

struct KeyEvent {
    int code = 0;  // the character (1-255), or the scan code when extended
    bool extended = false;
    MouseEvent mouse{};      // with kScanMouse only
    char32_t codePoint = 0;  // with kScanTyped only: the character typed

    bool is(int character) const { return !extended && code == character; }
    bool isExtended(int scan) const { return extended && code == scan; }
    bool operator==(const KeyEvent&) const = default;
};

}  // namespace quorbel::platform
