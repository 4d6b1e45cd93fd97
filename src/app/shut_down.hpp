// The orderly end of an interactive run: wait for the re-archive jobs and
// the macros (a red window counts them) and let the sysop save each changed list. False when
// a list could not be saved: the key loop goes on, so nothing is lost by
// ending.
#pragma once

#include "app/app.hpp"

namespace quorbel {

bool shutDown(App& app);

}  // namespace quorbel
