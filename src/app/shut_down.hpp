// The orderly end of an interactive run: wait for the re-archive jobs (a red
// window counts them), let the sysop save each changed list, and clear the
// screen.
#pragma once

#include "app/app.hpp"

namespace quorbel {

void shutDown(App& app);

}  // namespace quorbel
