#include "ui/dialogs/screen_message_boxes.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/dialogs/file_name_prompt.hpp"
#include "ui/key_input.hpp"
#include "ui/message_lines.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {
// The blank rows above and below the lines of a box with three or more.
constexpr int kBlankRows = 2;
}  // namespace

BoxRect messageBoxRect(WindowSize screen, int lineCount, int longest) {
    const int halfWidth = screen.width / 2;
    const int halfHeight = screen.height / 2;
    BoxRect rect;
    rect.left = halfWidth - longest / 2 - 2;
    rect.right = halfWidth + longest / 2 + 2;
    // One line: three rows; two: four; three or four: six; more (a long
    // line wrapped): one more for each, as high as the screen allows. The
    // first row and the rows below the last line stay blank.
    if (lineCount <= 1) {
        rect.top = halfHeight - 1;
        rect.bottom = halfHeight + 1;
    } else if (lineCount == 2) {
        rect.top = halfHeight - 1;
        rect.bottom = halfHeight + 2;
    } else if (lineCount <= 4) {
        rect.top = halfHeight - 2;
        rect.bottom = halfHeight + 3;
    } else {
        const int rows = lineCount + kBlankRows;
        rect.top =
            std::max(1, std::min(halfHeight - 2 - (lineCount - 4) / 2, screen.height - 1 - rows));
        rect.bottom = rect.top + rows - 1;
    }
    return rect;
}

void WindowMessages::showMessage(std::initializer_list<std::string_view> lines, int wait) {
    const WindowSize screen = layer_.queryScreenSize();
    std::vector<std::string> rows = fitMessageLines(lines, widestMessageLine(screen.width));
    // Rows the screen has no room for are left out.
    rows.resize(std::min(rows.size(),
                         static_cast<std::size_t>(std::max(1, screen.height - 2 - kBlankRows))));
    int longest = 0;
    for (const std::string& row : rows) {
        longest = std::max(longest, static_cast<int>(row.size()));
    }
    const BoxRect rect = messageBoxRect(screen, static_cast<int>(rows.size()), longest);
    if (wait == kUntilKey) {
        // Only a key typed once the box shows ends it.
        layer_.discardTypeAhead();
    }
    ModalBox box(layer_, {.left = rect.left,
                          .top = rect.top,
                          .right = rect.right,
                          .bottom = rect.bottom,
                          .borderStyle = kDoubleBorder,
                          .borderAttr = palette::kMessageFrame,
                          .textAttr = palette::kMessageText,
                          .title = {},
                          .titleAttr = palette::kBlank});
    int y = 1;
    for (const std::string& row : rows) {
        layer_.putTextAt(box, 1, y++, row);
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
