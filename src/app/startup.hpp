// The frame of a run: start-up in its fixed order, then either the batch
// options or the interactive screen, and the exit that goes with each.
#pragma once

#include <string>
#include <vector>

#include "app/app.hpp"

namespace quorbel {

inline constexpr int kFatalExitStatus = 255;  // -1 as an exit code
// A batch run in which anything failed (a list not read or not saved, a
// listing not written, an unknown option, no areas): cron sees it.
inline constexpr int kBatchFailureStatus = 1;

// Runs the program in the current directory with `arguments` (without the
// program name) and returns the exit status.
int runQuorbel(App& app, const std::vector<std::string>& arguments);

// Fills the settings from quorbel.cfg in the current directory and the
// temporary directory from the environment. False when the file is missing
// (after printing its message).
bool readStartupConfiguration(App& app);

}  // namespace quorbel
