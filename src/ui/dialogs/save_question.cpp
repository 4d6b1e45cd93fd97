/*
 * Asks whether to save a changed file list. A warning box names the area, and one whole key
 * chooses: save (Y or y), stay (Esc) or abandon (anything else). Abandoning first fills the same
 * box with a notice of what is not undone and waits for one more key.
 */
#include "ui/dialogs/save_question.hpp"

#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

SaveAnswer askSaveOrAbandon(WindowLayer& layer, std::string_view areaTitle, bool exiting) {
    const WindowSize screen = layer.queryScreenSize();
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    // Four interior rows, 0 to 3: the question uses three, the abandon notice all four. The title
    // offers Esc only when the program is not ending.
    ModalBox box(layer, {.left = screen.width / 2 - 30,
                         .top = screen.height / 2 - 1,
                         .right = screen.width / 2 + 30,
                         .bottom = screen.height / 2 + 2,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kWarningFrame,
                         .textAttr = palette::kWarningText,
                         .title = exiting ? "" : "Press <esc> to abort",
                         .titleAttr = palette::kWarningFrame});
    {
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.putTextAt(box, 0, 0, areaTitle);
        layer.putTextAt(box, 0, 1, "This file list has not been saved. Press 'Y' or 'y' to");
        layer.putTextAt(box, 0, 2, "save your changes, anything else to abandon them");
    }
    const Key key = readWholeKey(layer);
    if (key.is('Y') || key.is('y')) {
        return SaveAnswer::kSave;
    }
    if (key.is(keys::kEsc)) {
        return SaveAnswer::kStay;
    }
    // Keys typed after the answer are dropped, so the notice stays up until a key is pressed while
    // it shows.
    layer.discardTypeAhead();
    {
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.clearWindow(box);
        layer.putTextAt(box, 0, 0, "Any changes made have been lost. Moved files have");
        layer.putTextAt(box, 0, 1, "not been returned to their directories and re-");
        layer.putTextAt(box, 0, 2, "archived files will retain their new type");
        layer.putTextAt(box, 0, 3, "Press any key to continue");
    }
    readWholeKey(layer);
    return SaveAnswer::kAbandon;
}

}  // namespace quorbel::ui
