// Carrying out a command: the one place where a command of the main loop's
// keys or of a menu item turns into its operation.
#pragma once

#include "app/app.hpp"
#include "app/commands/commands.hpp"

namespace quorbel {

enum class AfterCommand { kGoOn, kLeave };

// Runs the command on the App's screen. Commands whose operations are not
// part of the program yet do nothing. kLeave after kExit.
AfterCommand runCommand(App& app, Command command);

}  // namespace quorbel
