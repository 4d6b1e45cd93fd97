// inputLine: reads a short line of text inside a window, echoing as it goes.
#pragma once

#include <string>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

// Reads up to size - 1 characters from window position (x, y) into buffer
// (whatever it held is replaced). Enter ends the text; Esc leaves the
// buffer empty. Backspace takes back the last character; extended keys are
// ignored; every other character code is taken as typed. In a UTF-8
// terminal a character code page 437 lacks may be typed too: the line then
// becomes UTF-8 (what was typed before converted), and size counts bytes.
void inputLine(WindowLayer& layer, TextWindow window, std::string& buffer, int x, int y, int size);

}  // namespace quorbel::ui
