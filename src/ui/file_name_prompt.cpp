/*
 * Reads a file name in a one-row, double-bordered box at the centre of the screen, titled with the
 * last path component of the buffer's text. The answer replaces the buffer's text, and the box is
 * closed and deleted before the same buffer is returned.
 */
#include "ui/file_name_prompt.hpp"

#include "platform/files/path_text.hpp"
#include "ui/line_input.hpp"

namespace quorbel::ui {

namespace {
constexpr std::uint8_t kPromptAttr = 0x0F;
constexpr int kNameSize = 13;  // twelve characters, 8.3
}  // namespace

std::string& askFileName(WindowLayer& layer, std::string& buffer) {
    const WindowSize screen = layer.queryScreenSize();
    const int middleX = screen.width / 2;
    const int middleY = screen.height / 2;
    // From middleX - 6 to middleX + 6 is thirteen columns, one more than the twelve characters
    // kNameSize allows.
    const TextWindow box = layer.createWindow(middleX - 6, middleY, middleX + 6, middleY,
                                              kDoubleBorder, kPromptAttr, kPromptAttr);
    // The title is copied now because inputLine clears the buffer before reading.
    const std::string title(platform::finalComponent(buffer));
    layer.setWindowBorder(box, kDoubleBorder, kPromptAttr, title, true, kPromptAttr);
    layer.openWindow(box);
    layer.bringToTop(box);
    layer.setCursorVisible(box, true);
    layer.setCursorWindow(box);
    // Esc leaves the buffer empty, so the returned string is empty too.
    inputLine(layer, box, buffer, 0, 0, kNameSize);
    layer.closeWindow(box);
    layer.deleteWindow(box);
    return buffer;
}

}  // namespace quorbel::ui
