// The process environment and the streams of a batch run.
#pragma once

#include <optional>
#include <string>

namespace quorbel::platform {

std::optional<std::string> environmentVariable(const char* name);

// True when standard input and output are both a terminal.
bool runningOnTerminal();

}  // namespace quorbel::platform
