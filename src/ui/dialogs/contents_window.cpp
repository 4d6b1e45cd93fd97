/*
 * Turns an archiver's listing into at most 400 lines of at most 79 characters and shows them in a
 * box of 17 rows that scrolls with the list keys until Esc. The window has no bar: its ListCursor
 * only moves which line is at the top.
 */
#include "ui/dialogs/contents_window.hpp"

#include <algorithm>

#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/list_window.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

constexpr int kRows = 17;

}  // namespace

std::vector<std::string> contentsLines(std::string_view output) {
    std::vector<std::string> lines;
    while (!output.empty() && lines.size() < kContentsMostLines) {
        const std::size_t end = output.find('\n');
        std::size_t length = end == std::string_view::npos ? output.size() : end + 1;
        // A line longer than 79 characters is cut into pieces: 85 characters and a line feed
        // become a piece of 79 and a piece of 6, with the line feed dropped.
        length = std::min(length, kContentsLineLength);
        std::string line(output.substr(0, length));
        output.remove_prefix(length);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        // A CR is dropped wherever it ends a piece, including when no line feed followed it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void showContentsWindow(WindowLayer& layer, const std::vector<std::string>& lines,
                        std::string_view name) {
    const WindowSize screen = layer.queryScreenSize();
    const std::string title = "<esc> to cancel:  " + std::string(name);
    ModalBox box(layer, {.left = 1,
                         .top = screen.height / 2 - 8,
                         .right = 78,
                         .bottom = screen.height / 2 + 8,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kListText,
                         .textAttr = palette::kListText,
                         .title = title,
                         .titleAttr = palette::kContentsTitle});
    layer.setWrap(box, false);
    // Only looked at: the keys move the window over the lines, keeping one
    // line of the last window when paging.
    ListCursor cursor({.rows = kRows, .pageStep = kRows - 1, .bar = false},
                      static_cast<int>(lines.size()));
    ListWindow view(
        layer, box, cursor,
        [&](int row) {
            // Rows are drawn from the cursor's top, so row r shows line top + r.
            layer.putTextAt(box, 0, row, lines[static_cast<std::size_t>(cursor.top() + row)]);
        },
        std::nullopt);
    view.draw();
    for (;;) {
        const Key key = readWholeKey(layer);
        if (key.is(keys::kEsc)) {
            return;
        }
        view.move(listMoveOf(key));
    }
}

}  // namespace quorbel::ui
