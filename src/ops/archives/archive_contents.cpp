/*
 * Lists or tests the archive behind a pane entry, either in process through the platform archive
 * reader or with the configured List or Test template of its type, under a ProgramWatch the sysop
 * can stop. findArchive chooses the way from the host path. Listing honours the sysop's preference
 * for templates, while testing uses the reader whenever it can. Both return false only when a run
 * was cut short and the sysop stopped it; every other case returns true, unknown types and failed
 * starts included.
 */
#include "ops/archives/archive_contents.hpp"

#include "filelist/list_paths.hpp"
#include "ops/archives/archive_type.hpp"
#include "ops/archives/contents_listing.hpp"
#include "ops/programs/outside_program.hpp"
#include "platform/archives/archive_reader.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

namespace {

const filelist::FileEntry& entryAt(const filelist::FilePane& pane, std::int32_t index) {
    return pane.list.entries.at(static_cast<std::size_t>(index));
}

std::string hostPathOf(OperationContext& context, const filelist::FileEntry& entry) {
    const auto area = static_cast<std::size_t>(entry.areaIndex);
    // An area index outside the known areas falls back to the entry's name up to its first blank.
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
    // The watch reads, for example, "Testing FOO.ZIP": the verb, then the last path component of
    // the name without its fill blanks.
    options.doing = std::string(doing) + " " +
                    std::string(platform::finalComponent(withoutFillBlanks(entry.name)));
    return options;
}

// The most members listed: the window holds 400 lines.
constexpr std::size_t kMostMembers = 400;

// The library lists what it reads, unless the sysop prefers the type's
// List template and one is set.
bool listInProcess(const AppConfig& config, const ArchiveFound& found) {
    // With ListTemplates on and a List command set for the type, even a type the reader handles
    // goes to the outside lister; with either one missing, it is read in process.
    return found.inProcess && !(config.ListTemplates && found.templateType != kNoArchive &&
                                !config.archiver(found.templateType).list.empty());
}

// The first problem of a check in the sysop's words.
std::string problemText(const platform::ArchiveError& error) {
    // An error that names a member reads "member: detail"; one without a member reads as the
    // detail alone.
    const std::string where = error.member.empty() ? "" : error.member + ": ";
    return where + error.detail;
}

bool verifyInProcess(OperationContext& context, const filelist::FileEntry& entry,
                     const std::string& path) {
    const std::unique_ptr<ProgramWatch> watch = context.dialogs.programWatch();
    // begin and end bracket the check so the watch shows only while it runs; the check polls
    // stopAsked to end early, on the path cut at its first blank.
    watch->begin("Testing " + std::string(platform::finalComponent(withoutFillBlanks(entry.name))));
    const platform::ArchiveCheck check =
        platform::checkArchive(path.substr(0, path.find(' ')), [&] { return watch->stopAsked(); });
    watch->end();
    switch (check.error.problem) {
        case platform::ArchiveProblem::kNone:
            context.messages.messageBox2(path, "is valid");
            return true;
        case platform::ArchiveProblem::kStopped:
            context.messages.messageBox2(path, "The test was stopped: the archive was not tested");
            // A stop the sysop did not ask for returns true; only the sysop's own stop returns
            // false.
            return !watch->stoppedByTheSysop();
        case platform::ArchiveProblem::kEncrypted:
            // Not corrupt: no password is asked for, so it cannot be read.
            context.messages.messageBox3(path, "is encrypted: it could not be tested",
                                         check.error.member);
            return true;
        default:
            context.messages.messageBox3(path, "is corrupt!", problemText(check.error));
            return true;
    }
}

}  // namespace

bool showArchiveContents(OperationContext& context, const filelist::FilePane& pane,
                         std::int32_t index) {
    // A copy: a re-archive job may change the list while the program runs.
    const filelist::FileEntry entry = entryAt(pane, index);
    const std::string path = hostPathOf(context, entry);
    const ArchiveFound found = findArchive(path);
    if (!found.known()) {
        context.messages.messageBox2(" I don't know how to handle files like this ", entry.name);
        return true;
    }
    if (listInProcess(context.config, found)) {
        const platform::ArchiveListing listing =
            platform::listArchive(path.substr(0, path.find(' ')), kMostMembers);
        context.dialogs.showContents(contentsListing(listing, context.config.American_date),
                                     entry.name);
        return true;
    }
    const int kind = found.templateType;
    const std::unique_ptr<ProgramWatch> watch = context.dialogs.programWatch();
    RunOptions options = waitedOptions(context.config, *watch, "Listing", entry);
    options.throughShell = true;
    std::string output;
    const platform::ProgramResult result = readOutsideProgramOutput(
        context.config.archiver(kind).list, {archiveArgument(path)}, options, output);
    // Checked before started: a run cut short gets a stop report and no contents window.
    if (result.cutShort()) {
        context.messages.messageBox2(
            path, stoppedReport("The lister", result, "the contents are not shown"));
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
    const std::string path = hostPathOf(context, entry);
    const ArchiveFound found = findArchive(path);
    // Unlike listing, a type the reader handles is always tested in process, whatever
    // ListTemplates says.
    if (found.inProcess) {
        return verifyInProcess(context, entry, path);
    }
    const int kind = found.templateType;
    // A type with neither an in-process reader nor a Test template is passed over without a
    // message.
    if (kind == kNoArchive) {
        return true;
    }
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
