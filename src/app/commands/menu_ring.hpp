// The menu bar's ring of drop-down menus: File, Sort, Description. Right
// goes on to the next menu (after Description comes File), Left back to the
// one before; choosing an item ends the ring with that item's command. A
// click on another title goes to that menu.
#pragma once

#include "app/commands/commands.hpp"
#include "ui/window_layer.hpp"

namespace quorbel {

// Opens the menu of `menuCommand` (kFileMenu, kSortMenu or kDescriptionMenu)
// and moves along the ring until an item is chosen (its command) or a menu
// is left with Esc (kNone). `menuBar` is the window whose row 0 holds the
// titles; none for a screen without one. The Sort and Description menus
// have nothing to offer for an empty list (`listEmpty`): they do not open,
// and the ring ends there (kNone).
Command chooseFromMenuBar(ui::WindowLayer& layer, ui::TextWindow menuBar, Command menuCommand,
                          bool listEmpty);

// The menu (kFileMenu, kSortMenu or kDescriptionMenu) whose title covers
// column x of the menu bar, or kNone.
Command menuAtBarColumn(int x);

}  // namespace quorbel
