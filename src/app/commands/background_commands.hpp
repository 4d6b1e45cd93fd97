// The commands handed to background threads that work on the selection:
// the macros (F2 to F9) and re-archiving.
#pragma once

#include "app/app.hpp"
#include "app/commands/commands.hpp"

namespace quorbel {

// True when the command is one of these (and was carried out).
bool runBackgroundCommand(App& app, Command command);

}  // namespace quorbel
