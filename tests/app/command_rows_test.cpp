// The command spine: every key and menu item names a command whose row has
// a handler, and every row is reached by a key or a menu item.
#include <gtest/gtest.h>

#include <set>

#include "app/commands/command_rows.hpp"
#include "app/commands/command_table.hpp"

namespace quorbel {
namespace {

std::set<Command> commandsOfKeysAndMenus() {
    std::set<Command> reached;
    for (const KeyBinding& binding : mainKeyBindings()) {
        reached.insert(binding.command);
    }
    for (const ui::DropDownMenu* menu : {&fileMenu(), &sortMenu(), &descriptionMenu()}) {
        for (const ui::MenuItem& item : menu->items) {
            reached.insert(commandOf(item));
        }
    }
    return reached;
}

TEST(CommandRows, EveryKeyAndMenuItemResolvesToARowWithAHandler) {
    for (const Command command : commandsOfKeysAndMenus()) {
        const CommandRow& row = rowOf(command);
        EXPECT_EQ(row.command, command);
        EXPECT_NE(row.handler, nullptr) << static_cast<int>(command);
    }
}

TEST(CommandRows, EveryRowIsReachedByAKeyOrAMenuItem) {
    const std::set<Command> reached = commandsOfKeysAndMenus();
    for (const CommandRow& row : commandRows()) {
        if (row.command != Command::kNone) {
            EXPECT_TRUE(reached.contains(row.command))
                << "no key or menu item reaches command " << static_cast<int>(row.command);
        }
    }
}

}  // namespace
}  // namespace quorbel
