// The main screen's commands that run file operations on the active pane's
// selection or at its cursor: edit, renew and remove descriptions, move,
// delete, rename, touch, insert, reposition and sort.
#pragma once

#include "app/app.hpp"
#include "app/commands/commands.hpp"

namespace quorbel {

// True when the command is one of these (and was carried out).
bool runOperationCommand(App& app, Command command);

}  // namespace quorbel
