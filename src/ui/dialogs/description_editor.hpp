// The in-place description editor: one line of text in a 70 by 13 window,
// wrapped every 70 characters, with the entry's name and the cursor's
// column and row in the title. Typing always inserts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

inline constexpr int kEditorWidth = 70;
inline constexpr int kEditorHeight = 13;
// The text the window holds with the cursor still inside it.
inline constexpr std::size_t kEditorCapacity = kEditorWidth * kEditorHeight - 1;

struct EditorLook {
    std::uint8_t descriptionColour = 0x07;  // the border's colour
    bool mark256 = true;                    // paint where 256 characters end
};

// The title: the name, ":<esc> abort <F10> accept(", the cursor column
// (a blank before one digit), ",", the row and ")".
std::string editorTitle(std::string_view name, int column, int row);

// Edits `text` (at most kEditorCapacity characters) until F10 or Esc.
// Typing stops when the text reaches rowLimit rows less one character, or
// fills the window. After F10 `text` holds the new text and true is
// returned (also when nothing was typed); after Esc it is untouched.
bool editInPlace(WindowLayer& layer, std::string& text, int rowLimit, std::string_view name,
                 const EditorLook& look);

}  // namespace quorbel::ui
