// The file-base step at the end of a run: the BBS's own file-base processor
// (FBP) is started, detached, for the areas whose lists were written, or the
// command is left in runfbp.cmd for the sysop (AutoFB off).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"

namespace quorbel::ops {

inline constexpr std::string_view kFileBaseScriptName = "runfbp.cmd";

struct FileBaseCommand {
    // The processor's arguments as the BBS type wants them, the program's
    // word first, then the names of the changed areas in table order.
    std::vector<std::string> arguments;
    std::size_t changedAreas = 0;
};

// The command for this BBS type; none without FBP, for a type without a
// processor, or for Lora without its index word (which is reported).
std::optional<FileBaseCommand> fileBaseCommand(const AppConfig& config, const AreaTable& areas,
                                               MessageBoxes& messages);

// The program that runs the command on this system: FBP's first word, as a
// host path when it names one, looked up in PATH when it is a bare name.
std::string fileBaseProgram(const AppConfig& config);

// The text of runfbp.cmd for a command with at least one changed area. A
// BBSdir with a drive letter gives the drive line, the cd line and the
// command line, each argument followed by one blank, CR LF after the first
// two lines. Any other BBSdir gives a POSIX shell script: cd into it (no cd
// line for an empty BBSdir), then the command, every word quoted.
std::string fileBaseScript(const AppConfig& config, const FileBaseCommand& command);

// Starts the processor, or writes runfbp.cmd into `scriptDirectory` (empty:
// the current directory). Failures are shown; the run ends all the same.
void runFileBaseProcessor(const AppConfig& config, const AreaTable& areas, MessageBoxes& messages,
                          const std::string& scriptDirectory);

}  // namespace quorbel::ops
