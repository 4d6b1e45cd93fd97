// askShortName: offers to replace an orphan's name that exceeds the 8.3
// form by a short one the sysop types.
#pragma once

#include <string>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

// Asks until the sysop gives a base name (at most 8 characters) or answers
// anything but Y. With a name, `name` becomes it followed by the old name's
// last four characters (the dot and the extension) and its length is
// returned; otherwise 0 and `name` is unchanged.
int askShortName(WindowLayer& layer, std::string& name);

}  // namespace quorbel::ui
