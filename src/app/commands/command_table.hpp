// The tables that map the main loop's keys and the menus' items to
// commands. Labels, hot letters, help and key handling all read these.
#pragma once

#include <span>

#include "app/commands/commands.hpp"
#include "platform/terminal/key_event.hpp"
#include "ui/drop_down_menu.hpp"

namespace quorbel {

struct KeyBinding {
    platform::KeyEvent key;  // a letter is bound in its capital form
    Command command;
};

// The main loop's keys.
std::span<const KeyBinding> mainKeyBindings();

// The command of a key of the main loop (letters in either case), or kNone.
Command commandForKey(const platform::KeyEvent& key);

// The three menus of the menu bar, in the order of the ring that Left and
// Right move along: File, Sort, Description.
const ui::DropDownMenu& fileMenu();
const ui::DropDownMenu& sortMenu();
const ui::DropDownMenu& descriptionMenu();

inline Command commandOf(const ui::MenuItem& item) {
    return static_cast<Command>(item.command);
}

// The macro slot (2 to 9) of a macro command, or 0.
int macroSlotOf(Command command);

}  // namespace quorbel
