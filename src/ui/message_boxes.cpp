#include "ui/message_boxes.hpp"

#include <algorithm>

#include "ui/file_name_prompt.hpp"
#include "ui/key_input.hpp"
#include "ui/modal_box.hpp"

namespace quorbel::ui {

namespace {
constexpr std::uint8_t kBoxBorderAttr = 0x0F;
constexpr std::uint8_t kBoxTextAttr = 0x07;
constexpr int kMostLines = 4;
}  // namespace

BoxRect messageBoxRect(WindowSize screen, int lineCount, int longest) {
    const int halfWidth = screen.width / 2;
    const int halfHeight = screen.height / 2;
    BoxRect rect;
    rect.left = halfWidth - longest / 2 - 2;
    rect.right = halfWidth + longest / 2 + 2;
    // One line: three rows; two: four; three or four: six. The first row
    // and the rows below the last line stay blank.
    if (lineCount <= 1) {
        rect.top = halfHeight - 1;
        rect.bottom = halfHeight + 1;
    } else if (lineCount == 2) {
        rect.top = halfHeight - 1;
        rect.bottom = halfHeight + 2;
    } else {
        rect.top = halfHeight - 2;
        rect.bottom = halfHeight + 3;
    }
    return rect;
}

void WindowMessages::showMessage(std::initializer_list<std::string_view> lines, int wait) {
    int longest = 0;
    int count = 0;
    for (std::string_view line : lines) {
        if (count++ == kMostLines) {
            break;
        }
        longest = std::max(longest, static_cast<int>(line.size()));
    }
    count = std::min(count, kMostLines);
    const BoxRect rect = messageBoxRect(layer_.queryScreenSize(), count, longest);
    if (wait == kUntilKey) {
        // Only a key typed once the box shows ends it.
        layer_.discardTypeAhead();
    }
    ModalBox box(layer_, {.left = rect.left,
                          .top = rect.top,
                          .right = rect.right,
                          .bottom = rect.bottom,
                          .borderStyle = kDoubleBorder,
                          .borderAttr = kBoxBorderAttr,
                          .textAttr = kBoxTextAttr,
                          .title = {},
                          .titleAttr = kBlankAttr});
    int row = 1;
    for (std::string_view line : lines) {
        if (row > kMostLines) {
            break;
        }
        layer_.putTextAt(box, 1, row++, line);
    }
    if (wait == kUntilKey) {
        readWholeKey(layer_);
    } else if (wait > 0) {
        // A key typed while the box is up ends it and goes with it, so that
        // it cannot reach a prompt not shown yet. The box reaches the screen
        // first, also when the caller holds the screen lock.
        layer_.keyWithin(wait, sleeper_);
    }
}

std::string WindowMessages::askFileName(std::string_view current) {
    std::string buffer(current);
    return ui::askFileName(layer_, buffer);
}

}  // namespace quorbel::ui
