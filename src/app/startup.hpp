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
// temporary directory from the environment. Its messages go to standard
// error; a batch run (no terminal, nobody watching) does not pause for
// them. False when the file cannot be read (after saying why, once).
bool readStartupConfiguration(App& app, bool batch);

// Why quorbel.cfg at `path` cannot be used, from the error of reading it.
std::string configurationProblem(const std::string& path, int error);

}  // namespace quorbel
