/*
 * Runs the menu bar's drop-down menus as a ring held in kRing, with menuOf mapping each menu
 * command to its menu. The way each menu is left becomes a step along the ring, a jump to a
 * clicked title, or the loop's result.
 */
#include "app/commands/menu_ring.hpp"

#include <array>

#include "app/commands/command_table.hpp"

namespace quorbel {

namespace {

constexpr std::array kRing = {Command::kFileMenu, Command::kSortMenu, Command::kDescriptionMenu};

// Any command other than kSortMenu and kDescriptionMenu falls to the File menu.
const ui::DropDownMenu& menuOf(Command menuCommand) {
    switch (menuCommand) {
        case Command::kSortMenu:
            return sortMenu();
        case Command::kDescriptionMenu:
            return descriptionMenu();
        default:
            return fileMenu();
    }
}

std::size_t placeInRing(Command menuCommand) {
    for (std::size_t place = 0; place < kRing.size(); ++place) {
        if (kRing[place] == menuCommand) {
            return place;
        }
    }
    // A command not in the ring starts at place 0, the File menu.
    return 0;
}

}  // namespace

Command menuAtBarColumn(int x) {
    for (const Command menuCommand : kRing) {
        const ui::DropDownMenu& menu = menuOf(menuCommand);
        // A title covers the columns from its start up to, but not including, start plus its
        // length. For example, a four-letter title at column 1 covers columns 1 to 4.
        if (x >= menu.column && x < menu.column + static_cast<int>(menu.title.size())) {
            return menuCommand;
        }
    }
    return Command::kNone;
}

Command chooseFromMenuBar(ui::WindowLayer& layer, ui::TextWindow menuBar, Command menuCommand,
                          bool listEmpty) {
    std::size_t place = placeInRing(menuCommand);
    for (;;) {
        // Checked on every turn, so on an empty list even Right or Left from File, or a click on
        // another title, ends the ring with kNone.
        if (listEmpty && kRing[place] != Command::kFileMenu) {
            return Command::kNone;
        }
        const ui::DropDownMenu& menu = menuOf(kRing[place]);
        const ui::MenuChoice choice = ui::runDropDownMenu(layer, menuBar, menu);
        switch (choice.exit) {
            case ui::MenuExit::kChosen:
                return commandOf(menu.items[static_cast<std::size_t>(choice.item)]);
            case ui::MenuExit::kEscape:
                return Command::kNone;
            case ui::MenuExit::kRight:
                // Right from Description, at place 2, gives (2 + 1) % 3 = 0, which is File.
                place = (place + 1) % kRing.size();
                break;
            case ui::MenuExit::kLeft:
                // Adding the ring's size before subtracting keeps the unsigned value from
                // wrapping. Left from File gives (0 + 3 - 1) % 3 = 2, which is Description.
                place = (place + kRing.size() - 1) % kRing.size();
                break;
            case ui::MenuExit::kBarClick: {
                const Command other = menuAtBarColumn(choice.barColumn);
                // A click on the bar away from every title closes the ring as Esc does.
                if (other == Command::kNone) {
                    return Command::kNone;
                }
                place = placeInRing(other);
                break;
            }
        }
    }
}

}  // namespace quorbel
