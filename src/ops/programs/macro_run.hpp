// Macros: the sysop's commands Macro2 to Macro9, run on each chosen file in
// turn in a background thread, through the shell, with the file's path and
// its parts appended as arguments of their own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "ops/status_field.hpp"

namespace quorbel::ops {

// What a macro thread is handed: the command template, the names (list
// names, fill blanks allowed) and the directory a relative one is taken in.
struct MacroJob {
    std::string commandTemplate;
    std::vector<std::string> names;
    std::string directory;
};

// The arguments for one file: its absolute host path, its directory (ending
// with '/'), its base name and its extension (from the last dot, dot
// included; these two as the name has them).
// A path has no drive here, so none is passed; the list ends before the
// first empty part, so a name without extension ends it after the base name.
std::vector<std::string> macroArguments(std::string_view directory, std::string_view name,
                                        const platform::DriveMap& drives);

// The thread's body: the macro runs once per name, in order, "Macro:" and
// the name in the status field meanwhile; the field is cleared at the end.
// It runs to its end, however long (ProgramTimeout does not apply), and the
// end of the program waits for it. What a macro does or returns is its own
// affair and is not reported.
void runMacro(const AppConfig& config, const std::shared_ptr<StatusField>& status,
              const MacroJob& job);

}  // namespace quorbel::ops
