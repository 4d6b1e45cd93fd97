#include "ops/programs/macro_run.hpp"

#include "ops/programs/outside_program.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

namespace {

constexpr int kMacroColumn = 40;
constexpr int kNameColumn = 46;
constexpr int kStatusCells = 21;

}  // namespace

std::vector<std::string> macroArguments(std::string_view directory, std::string_view name,
                                        const platform::DriveMap& drives) {
    // A list name is one word; what follows its first blank fills it out.
    const std::string_view word = name.substr(0, name.find(' '));
    // Absolute, so that neither the path nor the directory can be taken
    // for an option (an area directory given relative to quorbel.cfg may
    // begin with '-').
    const std::string path = platform::absolutePath(platform::hostPath(
        platform::isAbsolutePath(word) ? std::string(word) : platform::joinPath(directory, word),
        drives));
    const std::size_t slash = path.rfind('/');
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view file = std::string_view(path).substr(fileStart);
    const std::size_t dot = file.rfind('.');
    const std::string_view base = file.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : file.substr(dot);

    std::vector<std::string> arguments;
    for (const std::string_view part :
         {std::string_view(path), std::string_view(path).substr(0, fileStart), base, extension}) {
        if (part.empty()) {
            break;
        }
        arguments.emplace_back(part);
    }
    return arguments;
}

void runMacro(const AppConfig& config, const std::shared_ptr<StatusField>& status,
              const MacroJob& job) {
    RunOptions options;
    options.throughShell = true;
    // A macro is the sysop's own command and may run long (an upload to
    // another host): no time limit ends it.
    options.timeoutSeconds = 0;
    for (const std::string& name : job.names) {
        status->write(kMacroColumn, "Macro:");
        status->write(kNameColumn, platform::finalComponent(name.substr(0, name.find(' '))));
        runOutsideProgram(job.commandTemplate, macroArguments(job.directory, name, config.DriveMap),
                          options);
    }
    status->clear(kMacroColumn, 17, kStatusCells);
}

}  // namespace quorbel::ops
