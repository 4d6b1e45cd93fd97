/*
 * Asks for a file name in a one-row box centred on the screen, titled with the last component of
 * the name the buffer holds on entry; the typed text is written back into that same buffer.
 */
#include "ui/dialogs/file_name_prompt.hpp"

#include "platform/files/path_text.hpp"
#include "ui/line_input.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {
constexpr int kNameSize = 13;  // twelve characters, 8.3
}  // namespace

std::string& askFileName(WindowLayer& layer, std::string& buffer) {
    const WindowSize screen = layer.queryScreenSize();
    const int middleX = screen.width / 2;
    const int middleY = screen.height / 2;
    // Copied into its own string before inputLine rewrites the buffer the component is taken from.
    const std::string title(platform::finalComponent(buffer));
    // Only keys typed once the prompt shows reach it.
    layer.discardTypeAhead();
    // The interior runs from middleX-6 to middleX+6, 13 cells (kNameSize); on an 80-column screen
    // that is columns 34 to 46.
    ModalBox box(layer, {.left = middleX - 6,
                         .top = middleY,
                         .right = middleX + 6,
                         .bottom = middleY,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kPrompt,
                         .textAttr = palette::kPrompt,
                         .title = title,
                         .titleAttr = palette::kPrompt});
    layer.setCursorVisible(box, true);
    layer.setCursorWindow(box);
    inputLine(layer, box, buffer, 0, 0, kNameSize);
    return buffer;
}

}  // namespace quorbel::ui
