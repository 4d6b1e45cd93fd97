// The question before a changed list is replaced or the program ends: save
// the list, stay (Esc, only while not ending), or abandon the changes.
#pragma once

#include <string_view>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

enum class SaveAnswer { kSave, kStay, kAbandon };

// Asks about the list of the area titled `areaTitle`. Abandoning shows what
// that does and does not undo, until one more key.
SaveAnswer askSaveOrAbandon(WindowLayer& layer, std::string_view areaTitle, bool exiting);

}  // namespace quorbel::ui
