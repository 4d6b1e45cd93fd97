// Outside programs named by command templates in quorbel.cfg (archivers, the
// virus scanner, viewers, the editor, macros, the file-base processor): how a
// command is formed from its template and started. The template's words are
// the sysop's; everything the program appends is an argument of its own and
// never reaches a shell as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "ops/programs/program_watch.hpp"
#include "platform/process/process.hpp"

namespace quorbel::ops {

// The template split at runs of blanks; empty for an empty template.
std::vector<std::string> splitTemplate(std::string_view commandTemplate);

// A name or path without the blanks that fill a list name out.
std::string withoutFillBlanks(std::string_view name);

// The argument that stands for every file of `directory`: the names (or, with
// `fullPaths`, the paths) of its entries not beginning with '.', in name
// order. An empty directory gives the pattern itself ("*" or "dir/*"). A bare
// name beginning with '-' is given as "./-name", so that no program reads it
// as an option.
std::vector<std::string> everyFileArgument(const std::string& directory, bool fullPaths);

struct RunOptions {
    std::string workingDirectory;  // empty: the program's own
    platform::Console console = platform::Console::kOwn;
    int timeoutSeconds = 0;  // ProgramTimeout; 0: no limit
    // Runs `/bin/sh -c '<words> "$@"' sh <appended...>`: the template may use
    // what a shell offers, the appended arguments reach it only as "$@".
    bool throughShell = false;
    // Shows `doing` while the program runs and lets the sysop stop it.
    ProgramWatch* watch = nullptr;
    std::string doing;
    // At most what an extraction may write (extractionBound).
    platform::WriteBound writeBound;
};

// The bound for an extraction into `directory`: ExtractLimit MiB, and never
// more than seven eighths of the free space there.
platform::WriteBound extractionBound(const AppConfig& config, const std::string& directory);

// What the sysop is told of a program ended before it finished (no verdict):
// "<who> was stopped after 600 s: <consequence>" (its time limit or Esc), or
// "<who> was stopped after writing 4096 MiB: <consequence>" (its bound).
std::string stoppedReport(std::string_view who, const platform::ProgramResult& result,
                          std::string_view consequence);

// Starts the template's program with `appended` after its words and waits.
// An empty template, or a program that cannot be started, gives exit code 2.
platform::ProgramResult runOutsideProgram(std::string_view commandTemplate,
                                          const std::vector<std::string>& appended,
                                          const RunOptions& options);

// Like runOutsideProgram, with standard output read into `output` and the
// error output dropped.
platform::ProgramResult readOutsideProgramOutput(std::string_view commandTemplate,
                                                 const std::vector<std::string>& appended,
                                                 const RunOptions& options, std::string& output);

// Starts the program detached (its own session, streams on /dev/null) in
// `workingDirectory` and does not wait. False when it could not be started.
bool startOutsideProgramDetached(std::string_view commandTemplate,
                                 const std::vector<std::string>& appended,
                                 const std::string& workingDirectory);

}  // namespace quorbel::ops
