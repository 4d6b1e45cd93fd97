// The main screen's key loop: one key at a time, each through the command
// table to its command, until the command to leave.
#pragma once

#include "app/app.hpp"

namespace quorbel {

void runMainLoop(App& app);

}  // namespace quorbel
