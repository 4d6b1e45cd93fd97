/*
 * Builds the area list dialog: AreaList ties a ListCursor over the area table to a ListWindow that
 * draws each row through writeRow, and keeps one selection flag per area. runAreaList reads keys
 * until Enter or Esc. A digit hands over to enterAreaNumber, Space and F10 toggle flags only in
 * the multi mode, and any other key is passed on as a list move. selectArea and selectAreas build
 * the box first and then the list, and read their result from the list once the loop ends.
 */
#include "ui/dialogs/area_chooser.hpp"

#include <algorithm>

#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/list_window.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

constexpr int kPageRows = 9;
constexpr int kBarCells = 56;
constexpr int kFieldWidth = 5;

class AreaList {
  public:
    // Member order matters here: cursor_ is built before window_, which is handed it, and
    // selected_ starts with one clear flag per area.
    AreaList(WindowLayer& layer, const AreaTable& areas, bool multi, TextWindow box)
        : layer_(layer),
          areas_(areas),
          multi_(multi),
          selected_(areas.size(), false),
          box_(box),
          cursor_({.rows = kPageRows, .pageStep = kPageRows}, static_cast<int>(areas.size())),
          window_(
              layer, box, cursor_, [this](int row) { writeRow(row); },
              ListBar{.column = 1,
                      .cells = kBarCells,
                      .on = palette::kListBar,
                      .off = palette::kListText}) {}

    int current() const { return cursor_.current(); }
    std::vector<bool>& selected() { return selected_; }

    void place(int index) {
        cursor_.place(index);
        window_.draw();
    }

    void move(ListMove move) { window_.move(move); }

    // Mark and colour are written under one screen lock so they appear together. The bar then
    // steps down, so pressing Space repeatedly marks consecutive areas.
    void toggleCurrent() {
        ScreenLockGuard oneFrame(layer_.screenLock());
        const auto at = static_cast<std::size_t>(cursor_.current());
        selected_[at] = !selected_[at];
        layer_.putCharAt(box_, 1, cursor_.row(), selected_[at] ? '*' : ' ');
        layer_.paintCells(box_, 1, cursor_.row(), palette::kListMark, 1);
        window_.move(ListMove::kDown);
    }

    // Sets every flag unless all are already set, in which case it clears them all, so F10
    // switches between all and none.
    void toggleAll() {
        const bool all = std::all_of(selected_.begin(), selected_.end(), [](bool s) { return s; });
        std::fill(selected_.begin(), selected_.end(), !all);
        window_.draw();
    }

  private:
    void writeRow(int row) {
        const int index = cursor_.top() + row;
        const auto at = static_cast<std::size_t>(index);
        // The star is shown only in the multi mode, though the flags exist in both modes.
        layer_.putTextAt(box_, 1, row, formatAreaLine(areas_[at], index, multi_ && selected_[at]));
    }

    WindowLayer& layer_;
    const AreaTable& areas_;
    bool multi_;
    std::vector<bool> selected_;
    TextWindow box_;
    ListCursor cursor_;
    ListWindow window_;
};

// Runs the dialog; false after Esc.
bool runAreaList(WindowLayer& layer, AreaList& list, bool multi, int start, int count) {
    // The start index is clamped into the table, so an out-of-range start opens on the first or
    // last area.
    list.place(std::clamp(start, 0, std::max(count - 1, 0)));
    for (;;) {
        const Key key = readWholeKey(layer);
        if (!key.extended && key.code >= '0' && key.code <= '9') {
            if (const int index = enterAreaNumber(layer, key.code - '0', count); index >= 0) {
                list.place(index);
            }
        } else if (key.is(keys::kEnter)) {
            return true;
        } else if (key.is(keys::kEsc)) {
            return false;
        } else if (key.is(keys::kSpace) && multi) {
            list.toggleCurrent();
        } else if (key.isExtended(keys::kF10) && multi) {
            list.toggleAll();
        } else if (key.isExtended(keys::kF1)) {
            showHelp(layer, kAreaSelectionHelp);
        } else {
            list.move(listMoveOf(key));
        }
    }
}

BoxFrame listBox(WindowLayer& layer) {
    const WindowSize screen = layer.queryScreenSize();
    return {.left = screen.width / 2 - 28,
            .top = screen.height / 2 - 4,
            .right = screen.width / 2 + 28,
            .bottom = screen.height / 2 + 4,
            .borderStyle = kDoubleBorder,
            .borderAttr = palette::kListText,
            .textAttr = palette::kListText,
            .title = "<esc> to cancel, <enter> to select",
            .titleAttr = palette::kListTitle};
}

}  // namespace

// Pads the number to three digits, so 7 reads "(007)" and 42 reads "(042)"; numbers of 1000 and
// above keep all their digits.
std::string formatAreaLine(const AreaRecord& area, int index, bool selected) {
    std::string number = std::to_string(index);
    if (number.size() < 3) {
        number.insert(0, 3 - number.size(), '0');
    }
    return std::string(selected ? "*" : " ") + "(" + number + ") " + area.areaName + ":" +
           area.areaTitle;
}

int selectArea(WindowLayer& layer, const AreaTable& areas, int start) {
    if (areas.empty()) {
        return -1;
    }
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    ModalBox box(layer, listBox(layer));
    layer.setWrap(box, false);
    AreaList list(layer, areas, false, box);
    return runAreaList(layer, list, false, start, static_cast<int>(areas.size())) ? list.current()
                                                                                  : -1;
}

std::vector<bool> selectAreas(WindowLayer& layer, const AreaTable& areas, int start) {
    if (areas.empty()) {
        return {};
    }
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    ModalBox box(layer, listBox(layer));
    layer.setWrap(box, false);
    AreaList list(layer, areas, true, box);
    if (!runAreaList(layer, list, true, start, static_cast<int>(areas.size()))) {
        return {};
    }
    return list.selected();
}

int enterAreaNumber(WindowLayer& layer, int firstDigit, int count) {
    // A first digit past the last area is refused like any later one.
    if (firstDigit >= count) {
        return -1;
    }
    const WindowSize screen = layer.queryScreenSize();
    const std::string range = "0-" + std::to_string(count - 1);
    ModalBox box(layer, {.left = screen.width / 2 - 3,
                         .top = screen.height / 2,
                         .right = screen.width / 2 + 3,
                         .bottom = screen.height / 2,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kNumberFrame,
                         .textAttr = palette::kListText,
                         .title = range,
                         .titleAttr = palette::kNumberTitle});
    // The field is five cells wide and right-aligned: the first digit sits in the last cell and
    // each new digit shifts the rest left, so typing 4 then 2 reads "   42".
    std::string field(kFieldWidth - 1, ' ');
    field += static_cast<char>('0' + firstDigit);
    int value = firstDigit;
    int typed = 1;
    // The typed digits stand in the window's white on black at the right;
    // the empty part of the field is grey.
    const auto show = [&](std::uint8_t emptyAttr) {
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.putTextAt(box, 2, 0, field);
        // Paints from the box's left edge over the blanks before the digits: the two cells ahead
        // of the field plus its untyped ones, 7 - typed cells in all.
        layer.paintCells(box, 0, 0, emptyAttr, 7 - typed);
    };
    show(palette::kNumberField);
    for (;;) {
        const Key key = readWholeKey(layer);
        if (key.is(keys::kEnter)) {
            return value;
        }
        if (key.is(keys::kEsc)) {
            return -1;
        }
        // A digit is taken only while the field has room and the new number stays below count.
        // With 12 areas, typing 1 then 5 is refused because 15 is not an area, while 1 then 1
        // gives 11.
        if (!key.extended && key.code >= '0' && key.code <= '9' && typed < kFieldWidth &&
            value * 10 + (key.code - '0') < count) {
            value = value * 10 + (key.code - '0');
            field.erase(0, 1);
            field += static_cast<char>(key.code);
            ++typed;
            show(palette::kNumberDigits);
        } else if (key.is(keys::kBackspace) && typed > 0) {
            value /= 10;
            field.pop_back();
            field.insert(0, 1, ' ');
            --typed;
            show(palette::kNumberDigits);
        }
    }
}

}  // namespace quorbel::ui
