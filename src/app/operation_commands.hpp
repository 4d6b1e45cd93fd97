// The main screen's commands that run file operations on the active pane's
// selection: edit descriptions, move, delete and reposition.
#pragma once

#include "app/app.hpp"
#include "app/commands.hpp"

namespace quorbel {

// True when the command is one of these (and was carried out).
bool runOperationCommand(App& app, Command command);

}  // namespace quorbel
