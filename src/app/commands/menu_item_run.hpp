// What happens around an item chosen in one of the menu bar's menus: the
// selection the item works on and what is left of it afterwards. The item
// itself runs as its command, exactly as its key would run it.
#pragma once

#include "app/app.hpp"
#include "app/commands/command_dispatch.hpp"
#include "app/commands/commands.hpp"

namespace quorbel {

// Runs a chosen item on the active pane. With nothing marked, the cursor
// entry is the selection of a File or Description item (a sort takes every
// file entry instead), and no mark is left behind, except by marK all. On an
// empty list only the items that need no entry run: Adopt Orphans, Save,
// Locate, rEname and eXit.
AfterCommand runMenuItem(App& app, Command item);

}  // namespace quorbel
