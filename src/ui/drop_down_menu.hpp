// The manner shared by the menu bar's three drop-down menus (File, Sort,
// Description): a box under the menu's title, each item with its hot letter,
// a highlight bar that wraps, F1 for the menu's help, Left and Right to the
// neighbouring menu. The menu only chooses; the caller carries the item out
// after the box is gone.
#pragma once

#include <span>
#include <string_view>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

// One row of a menu: the label as shown, its hot letter (the letter as it
// stands in the label), and what the caller's table makes of it.
struct MenuItem {
    std::string_view label;
    char hot;
    int command;
};

struct DropDownMenu {
    std::string_view title;  // as on the menu bar
    int column;              // of the title on the bar, and of the box's interior
    int width;               // of the box's interior
    bool hotCaseSensitive;   // the Sort menu tells N from n
    int helpScreen;
    std::span<const MenuItem> items;
    // The title stays lit while the chosen item runs; the caller paints it
    // back (paintMenuTitle) when the item is done.
    bool titleLitWhileItemRuns = false;
};

// Where a label's hot letter stands: its first place in the label, in its
// own case.
int hotColumn(const MenuItem& item);

// kBarClick: the mouse clicked the menu bar beside this menu's title.
enum class MenuExit { kChosen, kEscape, kLeft, kRight, kBarClick };

struct MenuChoice {
    MenuExit exit = MenuExit::kEscape;
    int item = -1;       // the row chosen, with kChosen
    int barColumn = -1;  // the column clicked, with kBarClick
};

// Shows the menu (its title highlighted on `menuBar`, row 0 of that window,
// when there is one) and reads keys until an item is chosen or the menu is
// left. A left click chooses the item it falls on; on the menu bar it leaves
// the menu (kEscape on this menu's own title, kBarClick elsewhere), and
// anywhere else outside the box it leaves as Esc does. The box is closed
// and the title painted back before it returns (not when an item was chosen
// of a menu whose title stays lit while the item runs).
MenuChoice runDropDownMenu(WindowLayer& layer, TextWindow menuBar, const DropDownMenu& menu);

// Paints the menu's title on the bar: lit (palette::kMenuLit, the hot letter
// kMenuLitHotLetter) while the menu is open, else kMenu and kMenuHotLetter.
void paintMenuTitle(WindowLayer& layer, TextWindow menuBar, const DropDownMenu& menu, bool open);

}  // namespace quorbel::ui
