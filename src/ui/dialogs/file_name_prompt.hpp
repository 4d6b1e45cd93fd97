// askFileName: a one-row box in the middle of the screen that asks for a
// file name of at most twelve characters.
#pragma once

#include <string>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

// The box's title is the final component of what buffer holds (the old name
// when a file is renamed). The typed name replaces the buffer, which is also
// returned; empty means the sysop gave up.
std::string& askFileName(WindowLayer& layer, std::string& buffer);

}  // namespace quorbel::ui
