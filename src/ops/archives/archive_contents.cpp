#include "ops/archives/archive_contents.hpp"

#include "filelist/list_paths.hpp"
#include "ops/archives/archive_type.hpp"
#include "ops/programs/outside_program.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

namespace {

const filelist::FileEntry& entryAt(const filelist::FilePane& pane, std::int32_t index) {
    return pane.list.entries.at(static_cast<std::size_t>(index));
}

std::string hostPathOf(OperationContext& context, const filelist::FileEntry& entry) {
    const auto area = static_cast<std::size_t>(entry.areaIndex);
    if (area >= context.areas.size()) {
        return std::string(entry.name.substr(0, entry.name.find(' ')));
    }
    return filelist::entryHostPath(entry, context.areas[area], context.config);
}

RunOptions waitedOptions(const AppConfig& config, ProgramWatch& watch, std::string_view doing,
                         const filelist::FileEntry& entry) {
    RunOptions options;
    options.timeoutSeconds = config.ProgramTimeout;
    options.watch = &watch;
    options.doing = std::string(doing) + " " +
                    std::string(platform::finalComponent(withoutFillBlanks(entry.name)));
    return options;
}

}  // namespace

bool showArchiveContents(OperationContext& context, const filelist::FilePane& pane,
                         std::int32_t index) {
    // A copy: a re-archive job may change the list while the program runs.
    const filelist::FileEntry entry = entryAt(pane, index);
    const int kind = archiveType(entry.name);
    if (kind == kNoArchive) {
        context.messages.messageBox2(" I don't know how to handle files like this ", entry.name);
        return true;
    }
    const std::unique_ptr<ProgramWatch> watch = context.dialogs.programWatch();
    RunOptions options = waitedOptions(context.config, *watch, "Listing", entry);
    options.throughShell = true;
    std::string output;
    const platform::ProgramResult result =
        readOutsideProgramOutput(context.config.archiver(kind).list,
                                 {archiveArgument(hostPathOf(context, entry))}, options, output);
    if (result.cutShort()) {
        context.messages.messageBox2(
            hostPathOf(context, entry),
            stoppedReport("The lister", result, "the contents are not shown"));
        return !watch->stoppedByTheSysop();
    }
    if (!result.started) {
        return true;
    }
    context.dialogs.showContents(output, entry.name);
    return true;
}

bool verifyArchive(OperationContext& context, const filelist::FilePane& pane, std::int32_t index) {
    // A copy: a re-archive job may change the list while the program runs.
    const filelist::FileEntry entry = entryAt(pane, index);
    const int kind = archiveType(entry.name);
    if (kind == kNoArchive) {
        return true;
    }
    const std::string path = hostPathOf(context, entry);
    const std::unique_ptr<ProgramWatch> watch = context.dialogs.programWatch();
    const platform::ProgramResult result =
        runOutsideProgram(context.config.archiver(kind).test, {archiveArgument(path)},
                          waitedOptions(context.config, *watch, "Testing", entry));
    // A tester that was stopped said nothing about the archive: a sysop
    // deletes corrupt uploads, so it must never read as "is corrupt!".
    if (result.cutShort()) {
        context.messages.messageBox2(
            path, stoppedReport("The tester", result, "the archive was not tested"));
        return !watch->stoppedByTheSysop();
    }
    context.messages.messageBox2(path, result.succeeded() ? "is valid" : "is corrupt!");
    return true;
}

}  // namespace quorbel::ops
