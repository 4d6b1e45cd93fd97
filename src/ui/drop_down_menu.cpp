/*
 * Runs one drop-down menu inside a modal box. It draws the rows with a highlight bar and lights
 * the menu's title on the bar, then reads keys and mouse reports until a hot letter, Enter, Esc,
 * Left, Right or a click decides a MenuChoice. The box is then closed, and the title is painted
 * back unless a chosen item's menu keeps it lit. Each group of paints runs under a
 * ScreenLockGuard, so it appears as one frame.
 */
#include "ui/drop_down_menu.hpp"

#include <optional>

#include "platform/files/path_text.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

// The box's interior starts on screen row 2; choiceOfClick compares mouse rows with it directly,
// so its frame lies on row 1 and on row 2 + count.
constexpr int kFirstMenuRow = 2;

// Only attributes are repainted, across menu.width cells; the hot letter's single cell at
// hotColumn then gets its own colour over that.
void paintRow(WindowLayer& layer, TextWindow box, const DropDownMenu& menu, int row, bool bar) {
    const MenuItem& item = menu.items[static_cast<std::size_t>(row)];
    layer.paintCells(box, 0, row, bar ? palette::kMenuLit : palette::kMenu, menu.width);
    layer.paintCells(box, hotColumn(item), row,
                     bar ? palette::kMenuLitHotLetter : palette::kMenuHotLetter, 1);
}

// The row whose hot letter the key is, or -1.
int rowOfHotLetter(const DropDownMenu& menu, const Key& key) {
    // Only plain character codes 1 to 255 can match a hot letter.
    if (key.extended || key.code <= 0 || key.code > 255) {
        return -1;
    }
    const char typed = static_cast<char>(key.code);
    for (std::size_t row = 0; row < menu.items.size(); ++row) {
        const char hot = menu.items[row].hot;
        // The first matching row wins, so when two items share a hot letter only the upper one can
        // be reached this way.
        if (menu.hotCaseSensitive ? typed == hot
                                  : platform::foldCase(typed) == platform::foldCase(hot)) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// What a mouse report does to the open menu, when anything.
std::optional<MenuChoice> choiceOfClick(const DropDownMenu& menu, TextWindow menuBar,
                                        const platform::MouseEvent& mouse) {
    // Releases, moves and other buttons return nullopt, which keeps the menu open.
    if (mouse.action != platform::MouseAction::kPress || mouse.button != platform::kLeftButton) {
        return std::nullopt;
    }
    const int count = static_cast<int>(menu.items.size());
    const int right = menu.column + menu.width - 1;
    const bool insideColumns = mouse.x >= menu.column && mouse.x <= right;
    // The row index is the screen row less 2: a click on row 4 chooses item 2.
    if (insideColumns && mouse.y >= kFirstMenuRow && mouse.y < kFirstMenuRow + count) {
        return MenuChoice{MenuExit::kChosen, mouse.y - kFirstMenuRow};
    }
    // A click on the one-cell frame around the interior is ignored and the menu stays open.
    const bool onFrame = mouse.x >= menu.column - 1 && mouse.x <= right + 1 &&
                         mouse.y >= kFirstMenuRow - 1 && mouse.y <= kFirstMenuRow + count;
    if (onFrame) {
        return std::nullopt;
    }
    const bool onOwnTitle =
        mouse.x >= menu.column && mouse.x < menu.column + static_cast<int>(menu.title.size());
    // On row 0 beside this menu's title the caller gets the clicked column; a click on its own
    // title, with no bar, or anywhere else falls to the default MenuChoice, which is kEscape.
    if (mouse.y == 0 && menuBar != kNoWindow && !onOwnTitle) {
        return MenuChoice{MenuExit::kBarClick, -1, mouse.x};
    }
    return MenuChoice{};
}

}  // namespace

void paintMenuTitle(WindowLayer& layer, TextWindow menuBar, const DropDownMenu& menu, bool open) {
    ScreenLockGuard oneFrame(layer.screenLock());
    layer.paintCells(menuBar, menu.column, 0, open ? palette::kMenuLit : palette::kMenu,
                     static_cast<int>(menu.title.size()));
    // The title's hot letter is taken to be its first character: only the cell at menu.column gets
    // the hot colour.
    layer.paintCells(menuBar, menu.column, 0,
                     open ? palette::kMenuLitHotLetter : palette::kMenuHotLetter, 1);
}

int hotColumn(const MenuItem& item) {
    const auto at = item.label.find(item.hot);
    // find is case-sensitive and gives the first place; a letter absent from the label puts the
    // hot cell at column 0.
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

MenuChoice runDropDownMenu(WindowLayer& layer, TextWindow menuBar, const DropDownMenu& menu) {
    const int count = static_cast<int>(menu.items.size());
    // An empty menu draws nothing and returns kEscape.
    if (count == 0) {
        return {};
    }
    ModalBox box(layer, {.left = menu.column,
                         .top = kFirstMenuRow,
                         .right = menu.column + menu.width - 1,
                         .bottom = kFirstMenuRow + count - 1,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kMenu,
                         .textAttr = palette::kMenu,
                         .title = {},
                         .titleAttr = palette::kBlank});
    int current = 0;
    {
        ScreenLockGuard oneFrame(layer.screenLock());
        for (int row = 0; row < count; ++row) {
            layer.putTextAt(box, 0, row, menu.items[static_cast<std::size_t>(row)].label);
            paintRow(layer, box, menu, row, row == current);
        }
        // The lit title is drawn in the same frame as the box and its rows.
        paintMenuTitle(layer, menuBar, menu, true);
    }
    MenuChoice choice;
    for (;;) {
        const Key key = readKeyOrMouse(layer);
        if (key.isExtended(platform::kScanMouse)) {
            // A click that yields no choice is ignored and the loop keeps reading.
            if (const std::optional<MenuChoice> clicked = choiceOfClick(menu, menuBar, key.mouse)) {
                choice = *clicked;
                break;
            }
            continue;
        }
        // A hot letter chooses its row at once, without moving the bar first.
        if (const int row = rowOfHotLetter(menu, key); row >= 0) {
            choice = {MenuExit::kChosen, row};
            break;
        }
        if (key.is(keys::kEnter)) {
            choice = {MenuExit::kChosen, current};
            break;
        }
        if (key.is(keys::kEsc)) {
            break;
        }
        if (key.isExtended(keys::kLeft) || key.isExtended(keys::kRight)) {
            // With kLeft or kRight, choice.item stays -1.
            choice.exit = key.code == keys::kLeft ? MenuExit::kLeft : MenuExit::kRight;
            break;
        }
        if (key.isExtended(keys::kF1)) {
            // After the help screen the loop goes on with the bar where it was.
            showHelp(layer, menu.helpScreen);
            continue;
        }
        int next = current;
        if (key.isExtended(keys::kUp)) {
            // Up and Down wrap around the ends, while PgUp and PgDn jump to the first and last
            // row. Any other key leaves next equal to current, so nothing is repainted.
            next = current == 0 ? count - 1 : current - 1;
        } else if (key.isExtended(keys::kDown)) {
            next = current == count - 1 ? 0 : current + 1;
        } else if (key.isExtended(keys::kPgUp)) {
            next = 0;
        } else if (key.isExtended(keys::kPgDn)) {
            next = count - 1;
        }
        if (next != current) {
            ScreenLockGuard oneFrame(layer.screenLock());
            paintRow(layer, box, menu, current, false);
            current = next;
            paintRow(layer, box, menu, current, true);
        }
    }
    // The guard lasts to the end of the function, so closing the box and repainting the title show
    // as one frame.
    ScreenLockGuard oneFrame(layer.screenLock());
    box.close();
    // The title stays lit only when an item was chosen and the menu sets titleLitWhileItemRuns;
    // the caller then owes the paintMenuTitle call.
    if (choice.exit != MenuExit::kChosen || !menu.titleLitWhileItemRuns) {
        paintMenuTitle(layer, menuBar, menu, false);
    }
    return choice;
}

}  // namespace quorbel::ui
