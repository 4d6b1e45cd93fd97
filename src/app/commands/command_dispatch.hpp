// Carrying out a command: its row's needs checked, its handler run, and
// what the handler leaves drawn once.
#pragma once

#include "app/app.hpp"
#include "app/commands/command_rows.hpp"
#include "app/commands/commands.hpp"

namespace quorbel {

enum class AfterCommand { kGoOn, kLeave };

// Runs the command on the App's screen and draws what it leaves. kLeave
// after eXit.
AfterCommand runCommand(App& app, Command command);

// Runs the command's handler when its row's needs are met, and says what
// is left to draw; nothing is drawn here.
[[nodiscard]] Redraw runRow(CommandCall& call, Command command);

// An item chosen in one of the menu bar's menus, run on the active pane.
// With nothing marked, the cursor entry is the selection of an item that
// takes it, and no mark is left behind, except by marK all.
[[nodiscard]] Redraw runMenuItem(CommandCall& call, Command item);

}  // namespace quorbel
