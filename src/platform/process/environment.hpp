// The process environment and the streams of a batch run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorbel::platform {

std::optional<std::string> environmentVariable(const char* name);

// True when a program of that name would be found on PATH (as execvp looks
// for it): an executable regular file in one of its directories.
bool programOnPath(std::string_view name);

// True when standard input and output are both a terminal.
bool runningOnTerminal();

// True when the locale's character set is UTF-8 (LC_ALL, else LC_CTYPE,
// else LANG, as the C library chooses).
bool localeSpeaksUtf8();

}  // namespace quorbel::platform
