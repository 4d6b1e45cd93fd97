#include "ui/dialogs/selected_files_dialog.hpp"

#include <algorithm>

#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"

namespace quorbel::ui {

namespace {

constexpr int kPageRows = 9;
constexpr int kLastRow = kPageRows - 1;
constexpr std::uint8_t kListAttr = 0x0F;
constexpr std::uint8_t kBarAttr = 0x70;
constexpr std::uint8_t kTitleAttr = 0x07;

// The working list on its page: `current` is the highlighted line's place in
// the list, `row` the window row it stands on.
class SelectionPage {
  public:
    SelectionPage(WindowLayer& layer, const std::vector<std::string>& lines, TextWindow box)
        : layer_(layer), lines_(lines), box_(box), barCells_(layer.getWindowSize(box).width - 1) {
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            working_.push_back(i);
        }
    }

    const std::vector<int>& working() const { return working_; }
    bool empty() const { return working_.empty(); }

    void drop() {
        const int lastRowInUse = std::min(kLastRow, size() - 1 - top());
        working_.erase(working_.begin() + current_);
        if (empty()) {
            return;
        }
        if (row_ == lastRowInUse && row_ > 0) {
            --row_;
        }
        // The page shows the list from its start again, the highlight on
        // the same row (on an unscrolled page that is where it was).
        current_ = row_ = std::min(row_, size() - 1);
        draw();
    }

    void up() {
        if (current_ == 0) {
            return;
        }
        ScreenLockGuard oneFrame(layer_.screenLock());
        if (row_ > 0) {
            moveBar(row_ - 1);
            --current_;
            return;
        }
        paintBar(false);  // the row the bar leaves, before it moves down
        layer_.insertLines(box_, 0, 1);
        --current_;
        writeLine(0);
        paintBar(true);
    }

    void down() {
        if (current_ >= size() - 1) {
            return;
        }
        ScreenLockGuard oneFrame(layer_.screenLock());
        if (row_ < kLastRow) {
            moveBar(row_ + 1);
            ++current_;
            return;
        }
        paintBar(false);
        layer_.scrollUp(box_, 1);
        ++current_;
        writeLine(kLastRow);
        paintBar(true);
    }

    void pageUp() {
        if (current_ == 0) {
            return;
        }
        if (top() > kPageRows) {
            current_ -= kPageRows;
        } else {
            current_ = row_ = 0;
        }
        draw();
    }

    void pageDown() {
        if (row_ == kLastRow || current_ >= size() - 1) {
            return;
        }
        if (top() + 2 * kPageRows < size() - 1) {
            current_ += kPageRows;
        } else {
            toEnd();
        }
        draw();
    }

    void home() {
        if (current_ == 0) {
            return;
        }
        current_ = row_ = 0;
        draw();
    }

    void end() {
        if (row_ == kLastRow || current_ >= size() - 1) {
            return;
        }
        toEnd();
        draw();
    }

    void draw() {
        ScreenLockGuard oneFrame(layer_.screenLock());
        layer_.clearWindow(box_);
        for (int row = 0; row < kPageRows && top() + row < size(); ++row) {
            writeLine(row);
        }
        paintBar(true);
    }

  private:
    int size() const { return static_cast<int>(working_.size()); }
    int top() const { return current_ - row_; }

    void toEnd() {
        current_ = size() - 1;
        row_ = std::min(kLastRow, current_);
    }

    void writeLine(int row) {
        const int line = working_[static_cast<std::size_t>(top() + row)];
        layer_.putTextAt(box_, 1, row, lines_[static_cast<std::size_t>(line)]);
    }

    void paintBar(bool on) {
        layer_.paintCells(box_, 1, row_, on ? kBarAttr : kListAttr, barCells_);
    }

    void moveBar(int row) {
        paintBar(false);
        row_ = row;
        paintBar(true);
    }

    WindowLayer& layer_;
    const std::vector<std::string>& lines_;
    TextWindow box_;
    int barCells_;
    std::vector<int> working_;
    int current_ = 0;
    int row_ = 0;
};

BoxFrame selectionBox(const WindowLayer& layer) {
    const WindowSize screen = layer.queryScreenSize();
    return {.left = screen.width / 2 - 24,
            .top = screen.height / 2 - 4,
            .right = screen.width / 2 + 24,
            .bottom = screen.height / 2 + 4,
            .borderStyle = kDoubleBorder,
            .borderAttr = kListAttr,
            .textAttr = kListAttr,
            .title = "These files?  <F1> = Help",
            .titleAttr = kTitleAttr};
}

}  // namespace

SelectionAnswer confirmLines(WindowLayer& layer, const std::vector<std::string>& lines) {
    SelectionAnswer answer;
    if (lines.empty()) {
        return answer;
    }
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    ModalBox box(layer, selectionBox(layer));
    layer.setWrap(box, false);
    SelectionPage page(layer, lines, box);
    page.draw();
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
        } else if (key.isExtended(keys::kUp)) {
            page.up();
        } else if (key.isExtended(keys::kDown)) {
            page.down();
        } else if (key.isExtended(keys::kPgUp)) {
            page.pageUp();
        } else if (key.isExtended(keys::kPgDn)) {
            page.pageDown();
        } else if (key.isExtended(keys::kHome)) {
            page.home();
        } else if (key.isExtended(keys::kEnd)) {
            page.end();
        } else if (key.isExtended(keys::kF1)) {
            showHelp(layer, kFileOperationHelp);
        }
    }
    answer.accepted = true;
    answer.kept = page.working();
    return answer;
}

}  // namespace quorbel::ui
