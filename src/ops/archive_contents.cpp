/*
 * Lists or tests the archive behind a pane entry by running the list or test command configured
 * for the type that archiveType derives from the entry's name, on the file's host path, waiting at
 * most the configured program timeout. A name of no known type gets a message box when listing and
 * is passed over silently when testing.
 */
#include "ops/archive_contents.hpp"

#include "filelist/list_paths.hpp"
#include "ops/archive_type.hpp"
#include "ops/outside_program.hpp"
#include "ui/contents_window.hpp"

namespace quorbel::ops {

namespace {

const filelist::FileEntry& entryAt(const filelist::FilePane& pane, std::int32_t index) {
    // at() throws std::out_of_range for an index outside the list rather than reading past it.
    return pane.list.entries.at(static_cast<std::size_t>(index));
}

std::string hostPathOf(OperationContext& context, const filelist::FileEntry& entry) {
    const auto area = static_cast<std::size_t>(entry.areaIndex);
    // An area index outside the known areas (a negative one casts to a huge value) falls back to
    // the entry's name up to its first blank.
    if (area >= context.areas.size()) {
        return std::string(entry.name.substr(0, entry.name.find(' ')));
    }
    return filelist::entryHostPath(entry, context.areas[area], context.config);
}

RunOptions waitedOptions(const AppConfig& config) {
    RunOptions options;
    options.timeoutSeconds = config.ProgramTimeout;
    return options;
}

}  // namespace

void showArchiveContents(OperationContext& context, const filelist::FilePane& pane,
                         std::int32_t index) {
    const filelist::FileEntry& entry = entryAt(pane, index);
    const int kind = archiveType(entry.name);
    if (kind == kNoArchive) {
        context.messages.messageBox2(" I don't know how to handle files like this ", entry.name);
        return;
    }
    RunOptions options = waitedOptions(context.config);
    options.throughShell = true;
    std::string output;
    const platform::ProgramResult result =
        readOutsideProgramOutput(context.config.archiver(kind).list,
                                 {archiveArgument(hostPathOf(context, entry))}, options, output);
    // A lister that could not be started leaves no window and no message here.
    if (!result.started) {
        return;
    }
    ui::showContentsWindow(context.layer, ui::contentsLines(output), entry.name);
}

void verifyArchive(OperationContext& context, const filelist::FilePane& pane, std::int32_t index) {
    const filelist::FileEntry& entry = entryAt(pane, index);
    const int kind = archiveType(entry.name);
    if (kind == kNoArchive) {
        return;
    }
    const std::string path = hostPathOf(context, entry);
    const platform::ProgramResult result = runOutsideProgram(
        context.config.archiver(kind).test, {archiveArgument(path)}, waitedOptions(context.config));
    context.messages.messageBox2(path, result.succeeded() ? "is valid" : "is corrupt!");
}

}  // namespace quorbel::ops
