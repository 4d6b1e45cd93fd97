// The in-place description editor: one line of text in a 70 by 13 window,
// wrapped every 70 cells, with the entry's name and the cursor's column and
// row in the title. Typing always inserts. The cursor moves, and Backspace
// and Del remove, one character as the reader sees it (a letter with its
// accents, a wide character); limits count the bytes the list will hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/line_encoding.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

inline constexpr int kEditorWidth = 70;
inline constexpr int kEditorHeight = 13;
// The text the window holds with the cursor still inside it: cells, and
// the bytes a text may have.
inline constexpr std::size_t kEditorCapacity = kEditorWidth * kEditorHeight - 1;

struct EditorLook {
    std::uint8_t descriptionColour = 0x07;  // the border's colour
    bool mark256 = true;                    // paint where 256 bytes end
    // What typing makes of a text of plain ASCII (Charset); a text with
    // other characters keeps its own encoding, unless a character typed
    // in a code-page-437 text is not in the code page: then it becomes
    // UTF-8.
    text::Encoding charset = text::Encoding::kCp437;
};

// The title: the name, ":<esc> abort <F10> accept(", the cursor column
// (a blank before one digit), ",", the row and ")".
std::string editorTitle(std::string_view name, int column, int row);

// Edits `text` (at most kEditorCapacity bytes) until F10 or Esc. Typing
// stops when the text would pass rowLimit rows less one byte, or fill the
// window. Characters above 126 are typed only where the terminal shows
// UTF-8. After F10 `text` holds the new text and true is
// returned (also when nothing was typed); after Esc it is untouched.
bool editInPlace(WindowLayer& layer, std::string& text, int rowLimit, std::string_view name,
                 const EditorLook& look);

}  // namespace quorbel::ui
