/*
 * Tells the sysop that an orphan file's name is too long for the 8.3 form, in a prompt box centred
 * on the screen, then loops on a Y/N question. On Y it reads a base name and joins it to the old
 * name's last four characters. The loop ends with that new name and the base's length, or with 0
 * once any key other than Y or y is pressed. Only an empty base brings the question back.
 */
#include "ui/dialogs/short_name_prompt.hpp"

#include "ui/key_input.hpp"
#include "ui/line_input.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {
// inputLine reads at most size - 1 characters, so 9 allows an eight-character base.
constexpr int kBaseSize = 9;  // eight characters
}  // namespace

int askShortName(WindowLayer& layer, std::string& name) {
    const WindowSize screen = layer.queryScreenSize();
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    ModalBox box(layer, {.left = screen.width / 2 - 30,
                         .top = screen.height / 2 - 2,
                         .right = screen.width / 2 + 30,
                         .bottom = screen.height / 2 + 2,
                         .borderStyle = kDoubleTopSingleSide,
                         .borderAttr = palette::kPrompt,
                         .textAttr = palette::kPrompt,
                         .title = {},
                         .titleAttr = palette::kPrompt});
    // The last four characters, or the whole name when it is shorter than four: "LONGFILENAME.TXT"
    // gives ".TXT".
    const std::string extension = name.size() >= 4 ? name.substr(name.size() - 4) : name;
    layer.putTextAt(box, 0, 0, "I found the orphan file:");
    layer.putTextAt(box, 25, 0, name);
    layer.putTextAt(box, 0, 1, "However, the filename exceeds the Maximus 8.3 format");
    layer.setCursorVisible(box, true);
    layer.setCursorWindow(box);
    for (;;) {
        layer.putTextAt(box, 0, 2, "Would you like to enter another one (Y|N)?");
        layer.moveCursor(box, 43, 2);
        const Key key = readWholeKey(layer);
        // Any extended key, and any character but Y or y, ends the prompt with `name` untouched.
        if (key.extended || (key.code != 'Y' && key.code != 'y')) {
            return 0;
        }
        layer.putTextAt(box, 0, 3, "New filename (max 8 chars): ");
        layer.putTextAt(box, 35, 3, extension);
        std::string base;
        inputLine(layer, box, base, 27, 3, kBaseSize);
        // Row 3 is wiped, so when the base was empty (Enter on nothing, or Esc) the question is
        // asked again with no stale input line below it.
        layer.clearToLineEnd(box, 0, 3);
        if (!base.empty()) {
            // With base "NEWNAME" and extension ".TXT", name becomes "NEWNAME.TXT" and 7 is
            // returned.
            name = base + extension;
            return static_cast<int>(base.size());
        }
    }
}

}  // namespace quorbel::ui
