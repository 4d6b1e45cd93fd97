/*
 * Lets the sysop trim a list of lines chosen for an operation before it runs. SelectionPage keeps
 * working_, the indices of the caller's lines still kept, and shows them through a ListCursor and
 * a ListWindow on a nine-row page. confirmLines reads whole keys: Space drops the highlighted
 * line, F1 shows help and other keys move the bar. It stops on Enter, on Esc, or when the list is
 * empty.
 */
#include "ui/dialogs/selected_files_dialog.hpp"

#include <algorithm>

#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/list_window.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

// Matches the box's rows, from the screen's middle minus 4 to plus 4.
constexpr int kPageRows = 9;
constexpr int kLastRow = kPageRows - 1;

// The working list on its page. PgDn and End wait while the bar stands on
// the window's last row.
class SelectionPage {
  public:
    SelectionPage(WindowLayer& layer, const std::vector<std::string>& lines, TextWindow box)
        : layer_(layer),
          lines_(lines),
          box_(box),
          cursor_({.rows = kPageRows, .pageStep = kPageRows, .endWaitsOnLastRow = true},
                  static_cast<int>(lines.size())),
          window_(
              layer, box, cursor_, [this](int row) { writeRow(row); },
              ListBar{.column = 1,
                      .cells = layer.getWindowSize(box).width - 1,
                      .on = palette::kListBar,
                      .off = palette::kListText}) {
        // Starts with every line, in order; cursor_ was already built for lines.size(), the count
        // this loop reaches.
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            working_.push_back(i);
        }
    }

    const std::vector<int>& working() const { return working_; }
    bool empty() const { return working_.empty(); }

    void drop() {
        // Taken before the erase: the page row of the list's last line. With 12 lines scrolled to
        // top 3 it is min(8, 8) = 8.
        const int lastRowInUse = std::min(kLastRow, size() - 1 - cursor_.top());
        int row = cursor_.row();
        working_.erase(working_.begin() + cursor_.current());
        if (empty()) {
            return;
        }
        // Dropping the last shown line moves the bar up one. From 12 lines at top 3, row 8, the
        // bar goes to row 7, which after the reset to the top is the eighth of the 11 left.
        if (row == lastRowInUse && row > 0) {
            --row;
        }
        // The page shows the list from its start again, the highlight on
        // the same row (on an unscrolled page that is where it was).
        cursor_.reset(size(), row, 0);
        draw();
    }

    void move(ListMove move) { window_.move(move); }

    void draw() { window_.draw(); }

  private:
    int size() const { return static_cast<int>(working_.size()); }

    void writeRow(int row) {
        // Maps the page row to a kept index, then to the caller's text, written from column 1,
        // where the bar starts.
        const int line = working_[static_cast<std::size_t>(cursor_.top() + row)];
        layer_.putTextAt(box_, 1, row, lines_[static_cast<std::size_t>(line)]);
    }

    WindowLayer& layer_;
    const std::vector<std::string>& lines_;
    TextWindow box_;
    std::vector<int> working_;
    ListCursor cursor_;
    ListWindow window_;
};

BoxFrame selectionBox(const WindowLayer& layer) {
    const WindowSize screen = layer.queryScreenSize();
    return {.left = screen.width / 2 - 24,
            .top = screen.height / 2 - 4,
            .right = screen.width / 2 + 24,
            .bottom = screen.height / 2 + 4,
            .borderStyle = kDoubleBorder,
            .borderAttr = palette::kListText,
            .textAttr = palette::kListText,
            .title = "These files?  <F1> = Help",
            .titleAttr = palette::kListTitle};
}

}  // namespace

SelectionAnswer confirmLines(WindowLayer& layer, const std::vector<std::string>& lines) {
    SelectionAnswer answer;
    // An empty list returns the default answer without showing a box.
    if (lines.empty()) {
        return answer;
    }
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    ModalBox box(layer, selectionBox(layer));
    layer.setWrap(box, false);
    SelectionPage page(layer, lines, box);
    page.draw();
    // Dropping every line ends the loop and accepts an empty kept list without Enter.
    while (!page.empty()) {
        const Key key = readWholeKey(layer);
        if (key.is(keys::kEnter)) {
            break;
        }
        if (key.is(keys::kEsc)) {
            return answer;
        }
        if (key.is(keys::kSpace)) {
            page.drop();
        } else if (key.isExtended(keys::kF1)) {
            showHelp(layer, kFileOperationHelp);
        } else {
            page.move(listMoveOf(key));
        }
    }
    answer.accepted = true;
    answer.kept = page.working();
    return answer;
}

}  // namespace quorbel::ui
