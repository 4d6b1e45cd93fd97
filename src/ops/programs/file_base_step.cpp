/*
 * Forms the file-base processor's command from the FBP template and the areas whose lists were
 * written, then either starts it detached or leaves it in runfbp.cmd. fileBaseCommand decides the
 * argument layout per BBS type, fileBaseProgram turns the first word into what can be executed
 * here, and fileBaseScript renders the command as DOS batch text or as a POSIX shell script.
 * runFileBaseProcessor ties these together and chooses between starting and writing by AutoFB.
 */
#include "ops/programs/file_base_step.hpp"

#include "ops/programs/outside_program.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/process/process.hpp"

namespace quorbel::ops {

namespace {

// A word the shell takes as it is: in single quotes, a quote as '\''.
std::string shellQuoted(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        // Example: it's becomes 'it'\''s': the quote closes the single-quoted run, an escaped
        // quote follows, and a new run opens.
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// The first two characters of bbsDir are taken as the drive line and the rest as the cd target, so
// "C:\BBS" gives "C:" and "cd \BBS". Arguments go in as configured and unquoted, each followed by
// one blank; the last line has no CR LF.
std::string dosScript(std::string_view bbsDir, const std::vector<std::string>& arguments) {
    std::string text;
    text.append(bbsDir.substr(0, 2)).append("\r\n");
    text.append("cd ").append(bbsDir.substr(2)).append("\r\n");
    for (const std::string& argument : arguments) {
        text.append(argument).append(" ");
    }
    return text;
}

std::string posixScript(std::string_view bbsDir, const std::string& program,
                        const std::vector<std::string>& arguments) {
    std::string text;
    if (!bbsDir.empty()) {
        // "|| exit 1" keeps the processor from running in the wrong directory when the cd fails.
        text.append("cd ").append(shellQuoted(bbsDir)).append(" || exit 1\n");
    }
    text.append(shellQuoted(program));
    // Starts at 1 because arguments[0] is the configured word, which `program` (its host form)
    // replaces.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        text.append(" ").append(shellQuoted(arguments[i]));
    }
    return text + "\n";
}

}  // namespace

std::optional<FileBaseCommand> fileBaseCommand(const AppConfig& config, const AreaTable& areas,
                                               MessageBoxes& messages) {
    FileBaseCommand command;
    // Testing the split words, not FBP itself, means a template of only blanks also counts as no
    // processor.
    if (splitTemplate(config.FBP).empty()) {
        return std::nullopt;  // no processor named: a board without one
    } else if (config.BBS_TYPE == BbsType::kMaximus) {
        // Maximus gets the final path component of FBP, then sysinfo.
        command.arguments = {std::string(platform::finalComponent(config.FBP)), config.sysinfo};
    } else if (config.BBS_TYPE == BbsType::kLora) {
        const std::vector<std::string> words = splitTemplate(config.FBP);
        if (words.size() < 2) {
            messages.messageBox2("you must define a *.idx file",
                                 "on which to run the file manager");
            return std::nullopt;
        }
        // Lora gets the first two words (program and index file) and the literal "area"; any words
        // after the second are dropped.
        command.arguments = {words[0], words[1], "area"};
    } else {
        return std::nullopt;
    }
    // The command is returned even when no area changed; callers look at changedAreas to decide
    // what to do.
    for (const AreaRecord& area : areas) {
        if (area.listWritten) {
            command.arguments.push_back(area.areaName);
            ++command.changedAreas;
        }
    }
    return command;
}

std::string fileBaseProgram(const AppConfig& config) {
    const std::vector<std::string> words = splitTemplate(config.FBP);
    if (words.empty()) {
        return {};
    }
    // A word that is absolute or has a separator is mapped through DriveMap; a bare name is
    // returned unchanged.
    return platform::isAbsolutePath(words[0]) || platform::hasSeparator(words[0])
               ? platform::hostPath(words[0], config.DriveMap)
               : words[0];
}

std::string fileBaseScript(const AppConfig& config, const FileBaseCommand& command) {
    // The DOS form keeps the configured first word; only the POSIX form uses fileBaseProgram's
    // host path.
    if (platform::hasDriveLetter(config.BBSdir)) {
        return dosScript(config.BBSdir, command.arguments);
    }
    return posixScript(config.BBSdir, fileBaseProgram(config), command.arguments);
}

void runFileBaseProcessor(const AppConfig& config, const AreaTable& areas, MessageBoxes& messages,
                          const std::string& scriptDirectory) {
    const std::optional<FileBaseCommand> command = fileBaseCommand(config, areas, messages);
    if (!command) {
        return;
    }
    if (config.AutoFB) {
        // With AutoFB on and no list written, nothing is started.
        if (command->changedAreas == 0) {
            return;
        }
        platform::ProgramStart start;
        start.arguments = command->arguments;
        // The first argument is swapped for the host program path before starting.
        start.arguments[0] = fileBaseProgram(config);
        start.workingDirectory = config.BBSdir.empty()
                                     ? std::string()
                                     : platform::hostPath(config.BBSdir, config.DriveMap);
        if (!platform::startDetached(start)) {
            // Beyond the usual messages: a board whose file base is not
            // brought up to date must hear of it.
            messages.messageBox2("The file base processor could not be started:", config.FBP);
        }
        return;
    }
    // With no changed areas the text is empty, so runfbp.cmd is still replaced, with empty text,
    // rather than left as it was.
    const std::string text =
        command->changedAreas == 0 ? std::string() : fileBaseScript(config, *command);
    const std::string path = platform::joinPath(scriptDirectory, kFileBaseScriptName);
    // A nonzero result from replaceFile is the failure case; the message names the file by the
    // same name as kFileBaseScriptName.
    if (platform::replaceFile(path, text) != 0) {
        messages.messageBox2("could not open the file runfbp.cmd for writing",
                             "this file will not be created...");
    }
}

}  // namespace quorbel::ops
