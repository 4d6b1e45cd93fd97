/*
 * Turns a command template plus appended arguments into a platform::ProgramStart and runs it by
 * waiting, by capturing its output, or detached. commandLine either appends the arguments to the
 * template's words or wraps the words in /bin/sh -c with "$@". startFor copies the RunOptions
 * fields and links the watch's stopAsked as the stop test, and watched brackets the run with the
 * watch's begin and end. The helpers build the every-file argument, the extraction write bound and
 * the stopped-program report.
 */
#include "ops/programs/outside_program.hpp"

#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

namespace {

std::string joinWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        // The words are rejoined with single blanks, so runs of blanks in the template collapse to
        // one.
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += word;
    }
    return joined;
}

// The argument vector for a template: its words then the appended
// arguments, or the shell form that hands the appended ones over as "$@".
std::vector<std::string> commandLine(std::string_view commandTemplate,
                                     const std::vector<std::string>& appended, bool throughShell) {
    std::vector<std::string> words = splitTemplate(commandTemplate);
    // An empty template yields an empty argument vector even with appended arguments present.
    if (words.empty()) {
        return words;
    }
    if (throughShell) {
        // Example: template "zip  -q" with appended {"a b.zip"} gives /bin/sh, -c, zip -q "$@",
        // sh, a b.zip. The "sh" fills $0, so the appended values become $1 onward and are never
        // parsed as shell text.
        std::vector<std::string> shell{"/bin/sh", "-c", joinWords(words) + " \"$@\"", "sh"};
        shell.insert(shell.end(), appended.begin(), appended.end());
        return shell;
    }
    words.insert(words.end(), appended.begin(), appended.end());
    return words;
}

platform::ProgramStart startFor(std::string_view commandTemplate,
                                const std::vector<std::string>& appended,
                                const RunOptions& options) {
    platform::ProgramStart start;
    start.arguments = commandLine(commandTemplate, appended, options.throughShell);
    start.workingDirectory = options.workingDirectory;
    start.console = options.console;
    start.timeoutSeconds = options.timeoutSeconds;
    start.writeBound = options.writeBound;
    // The lambda keeps the raw watch pointer, so the watch must outlive the run.
    if (options.watch != nullptr) {
        start.stopRequested = [watch = options.watch] { return watch->stopAsked(); };
    }
    return start;
}

// Runs `run` with the watch (when there is one) showing what runs.
template <typename Run>
platform::ProgramResult watched(const RunOptions& options, Run run) {
    if (options.watch == nullptr) {
        return run();
    }
    // begin and end bracket the run, so the box shows only while the program runs.
    options.watch->begin(options.doing);
    platform::ProgramResult result = run();
    options.watch->end();
    return result;
}

}  // namespace

std::vector<std::string> splitTemplate(std::string_view commandTemplate) {
    std::vector<std::string> words;
    std::size_t position = 0;
    // Example: "  arj  t " gives {"arj", "t"}. Quotes have no meaning here, so no word can contain
    // a blank.
    while (position < commandTemplate.size()) {
        const auto start = commandTemplate.find_first_not_of(' ', position);
        if (start == std::string_view::npos) {
            break;
        }
        auto end = commandTemplate.find(' ', start);
        if (end == std::string_view::npos) {
            end = commandTemplate.size();
        }
        words.emplace_back(commandTemplate.substr(start, end - start));
        position = end;
    }
    return words;
}

std::string withoutFillBlanks(std::string_view name) {
    // Only trailing blanks are removed; a name of only blanks becomes empty.
    const auto end = name.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : name.substr(0, end + 1));
}

std::vector<std::string> everyFileArgument(const std::string& directory, bool fullPaths) {
    std::vector<std::string> names = platform::listNames(directory);
    if (names.empty()) {
        // An empty listing yields the literal pattern, so the program still gets one argument.
        return {fullPaths ? platform::joinPath(directory, "*") : "*"};
    }
    for (std::string& name : names) {
        if (fullPaths) {
            name = platform::joinPath(directory, name);
        } else if (name[0] == '-') {
            // A bare name is never taken for one of the archiver's options.
            name = "./" + name;
        }
    }
    return names;
}

platform::WriteBound extractionBound(const AppConfig& config, const std::string& directory) {
    platform::WriteBound bound;
    bound.directory = directory;
    // ExtractLimit is in MiB; widening before the shift keeps large limits from overflowing, e.g.
    // 64 becomes 67,108,864 bytes.
    bound.mostBytes = static_cast<std::uint64_t>(config.ExtractLimit) << 20;
    return bound;
}

std::string stoppedReport(std::string_view who, const platform::ProgramResult& result,
                          std::string_view consequence) {
    std::string report(who);
    if (result.overLimit) {
        // The shift truncates to whole MiB: a 4 GiB bound reads 4096.
        report += " was stopped after writing " + std::to_string(result.writeLimit >> 20) + " MiB";
    } else {
        report += " was stopped after " + std::to_string(result.seconds) + " s";
    }
    return report + ": " + std::string(consequence);
}

platform::ProgramResult runOutsideProgram(std::string_view commandTemplate,
                                          const std::vector<std::string>& appended,
                                          const RunOptions& options) {
    // The lambda captures by reference, which holds because watched calls it before returning.
    return watched(options, [&] {
        return platform::runProgram(startFor(commandTemplate, appended, options));
    });
}

platform::ProgramResult readOutsideProgramOutput(std::string_view commandTemplate,
                                                 const std::vector<std::string>& appended,
                                                 const RunOptions& options, std::string& output) {
    return watched(options, [&] {
        return platform::runCapturingOutput(startFor(commandTemplate, appended, options), output);
    });
}

bool startOutsideProgramDetached(std::string_view commandTemplate,
                                 const std::vector<std::string>& appended,
                                 const std::string& workingDirectory) {
    // Default options apply otherwise: no time limit, no shell, no watch and no write bound beyond
    // the default.
    RunOptions options;
    options.workingDirectory = workingDirectory;
    return platform::startDetached(startFor(commandTemplate, appended, options));
}

}  // namespace quorbel::ops
