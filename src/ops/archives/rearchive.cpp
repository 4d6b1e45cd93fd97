#include "ops/archives/rearchive.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "filelist/entry_texts.hpp"
#include "ops/archives/archive_type.hpp"
#include "ops/entries/rename_entry.hpp"
#include "ops/programs/outside_program.hpp"
#include "platform/archives/archive_reader.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/process/thread_priority.hpp"

namespace quorbel::ops {

namespace {

constexpr int kStatusColumn = 40;
constexpr int kNameColumn = 48;
constexpr int kStatusCells = 21;
constexpr int kMoveProblemMs = 2000;

// The two temporary directories of one archive: what it held, and where the
// new archive is made, so that a member named like the new archive is never
// packed into it. Both go with everything in them.
struct WorkDirectories {
    std::string members;
    std::string output;
    ~WorkDirectories() {
        for (const std::string* directory : {&members, &output}) {
            if (!directory->empty()) {
                platform::removeTree(*directory);
            }
        }
    }
};

std::string hostPathIn(const std::string& directory, std::string_view name,
                       const AppConfig& config) {
    return platform::hostPath(
        platform::isAbsolutePath(name) ? std::string(name) : platform::joinPath(directory, name),
        config.DriveMap);
}

// The name with its extension (from the last dot of its final component)
// replaced by the target's.
std::string renamedTo(std::string_view name, std::string_view extension) {
    const std::size_t fileStart = name.size() - platform::finalComponent(name).size();
    const std::size_t dot = name.rfind('.');
    const std::size_t end = dot != std::string_view::npos && dot >= fileStart ? dot : name.size();
    return std::string(name.substr(0, end)) + "." + std::string(extension);
}

// Every entry the archive held, names beginning with a dot included: a
// member left out would be lost with the old archive.
std::vector<std::string> everyMember(const std::string& directory) {
    std::vector<std::string> members;
    for (const platform::DirectoryEntry& entry : platform::listEveryEntry(directory)) {
        members.push_back(entry.name.front() == '-' ? "./" + entry.name : entry.name);
    }
    return members;
}

// Every regular file under `directory`, by final name in lower case and
// size, in order: what an archive held, whatever paths its archiver keeps or
// drops, and whatever case it gives back (jlha stores DOS names that lhasa
// unpacks in lower case).
void collectFiles(const std::string& directory,
                  std::vector<std::pair<std::string, std::uint64_t>>& files) {
    for (const platform::DirectoryEntry& entry : platform::listEveryEntry(directory)) {
        const std::string path = platform::joinPath(directory, entry.name);
        if (entry.directory) {
            collectFiles(path, files);
        } else if (const auto info = platform::queryFileInformation(path); info && entry.regular) {
            std::string name = entry.name;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
                return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            });
            files.emplace_back(std::move(name), info->size);
        }
    }
}

std::vector<std::pair<std::string, std::uint64_t>> filesUnder(const std::string& directory) {
    std::vector<std::pair<std::string, std::uint64_t>> files;
    collectFiles(directory, files);
    std::sort(files.begin(), files.end());
    return files;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// The regular members of an archive the library reads, as filesUnder
// gives the files of a directory; none when it cannot be read to its end.
std::optional<std::vector<std::pair<std::string, std::uint64_t>>> membersOf(
    const std::string& archive) {
    constexpr std::size_t kMostMembers = 1u << 20;
    const platform::ArchiveListing listing = platform::listArchive(archive, kMostMembers);
    if (listing.error.failed() || listing.more) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::uint64_t>> files;
    for (const platform::ArchiveMember& member : listing.members) {
        if (member.regular) {
            std::string name = member.name;
            std::replace(name.begin(), name.end(), '\\', '/');
            files.emplace_back(lowerCase(std::string(platform::finalComponent(name))), member.size);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Whether the new archive gives back every file the old one held: an Add
// template that leaves out subdirectories must not cost the sysop their
// files. A kind the library reads is listed in the process; any other is
// unpacked with its own type's Extract template.
bool holdsEveryFile(const AppConfig& config, const RearchiveJob& job, const std::string& made,
                    const std::string& members, platform::ProgramResult& checked) {
    if (platform::readInProcess(platform::probeArchive(made))) {
        checked.started = true;
        const auto listed = membersOf(made);
        return listed && *listed == filesUnder(members);
    }
    WorkDirectories check;
    check.members = platform::makeTemporaryDirectory(platform::temporaryDirectory(config.TempDir));
    if (check.members.empty()) {
        return false;
    }
    RunOptions options;
    options.workingDirectory = check.members;
    options.timeoutSeconds = config.ProgramTimeout;
    options.writeBound = extractionBound(config, platform::temporaryDirectory(config.TempDir));
    checked = runOutsideProgram(config.archiver(job.targetKind).extract, {archiveArgument(made)},
                                options);
    return checked.succeeded() && filesUnder(check.members) == filesUnder(members);
}

// The sysop hears of an archiver ended before it finished: it gave no
// verdict, and the old archive stays as it was.
bool reportedCutShort(RearchiveServices& services, const std::string& name,
                      const platform::ProgramResult& result) {
    if (!result.cutShort()) {
        return false;
    }
    services.messages.messageBox2(
        name, stoppedReport("The archiver", result, "the archive was left as it was"));
    return true;
}

// Renames and resizes the job's entry in the pane's list, under the screen
// lock. False when the entry is no longer in the list.
bool updateEntry(RearchiveServices& services, const RearchiveJob& job, std::string_view oldName,
                 const std::string& newName, std::uint64_t newSize) {
    ScreenLockGuard held(services.panes.screenLock());
    filelist::FileList& list = job.pane->list;
    for (std::int32_t index = 0; index < list.count(); ++index) {
        filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
        if (entry.isComment() ||
            !platform::equalsIgnoringCase(filelist::fileNameOf(entry.name), oldName)) {
            continue;
        }
        if (entry.pattern) {
            // A wildcard member renamed gets a line of its own.
            keepWildcardLine(list, index);
        }
        filelist::FileEntry& changed = list.entries[static_cast<std::size_t>(index)];
        changed.pattern.reset();
        changed.name = filelist::fillName(newName);
        changed.sizeText = filelist::formatFileSize(newSize);
        list.changed = true;
        services.panes.redrawPane(*job.pane);
        return true;
    }
    return false;
}

// Unpacks the old archive into `members`: through the library where it
// reads the kind, else with the Extract template of its kind. False (after
// a message) when that failed.
bool unpacked(const AppConfig& config, RearchiveServices& services, const std::string& name,
              const std::string& oldPath, const ArchiveFound& found, const std::string& members,
              const RunOptions& options) {
    const std::string temporary = platform::temporaryDirectory(config.TempDir);
    if (found.inProcess) {
        const platform::ExtractionReport report =
            platform::extractSafely(oldPath, members, extractionBound(config, temporary).mostBytes);
        if (!report.error.failed()) {
            return true;
        }
        const std::string where = report.error.member.empty() ? "" : report.error.member + ": ";
        services.messages.messageBox2(name, "The archive could not be unpacked (" + where +
                                                report.error.detail + "): it was left as it was");
        return false;
    }
    const int kind = found.known() ? found.templateType : archiveType(name);
    RunOptions extraction = options;
    extraction.writeBound = extractionBound(config, temporary);
    const platform::ProgramResult extracted =
        runOutsideProgram(config.archiver(kind).extract, {archiveArgument(oldPath)}, extraction);
    if (reportedCutShort(services, name, extracted)) {
        return false;
    }
    if (!extracted.succeeded()) {
        services.messages.messageBox1(" unable to extract archive... ");
        return false;
    }
    return true;
}

// Re-archives one name. False when the job cannot go on (no temporary
// directory).
bool rearchiveOne(const AppConfig& config, RearchiveServices& services, const RearchiveJob& job,
                  const std::string& listed) {
    const std::string name = withoutFillBlanks(listed.substr(0, listed.find(' ')));
    services.status->write(kStatusColumn, "Re-Arch:");
    services.status->write(kNameColumn, platform::finalComponent(name));

    const std::string temporary = platform::temporaryDirectory(config.TempDir);
    WorkDirectories work;
    work.members = platform::makeTemporaryDirectory(temporary);
    work.output =
        work.members.empty() ? std::string() : platform::makeTemporaryDirectory(temporary);
    if (work.members.empty() || work.output.empty()) {
        services.messages.messageBox1("unable to create temp directory");
        return false;
    }
    const std::string oldPath = hostPathIn(job.directory, name, config);
    const ArchiveFound found = findArchive(oldPath);
    if (!found.known() && archiveType(name) == kNoArchive) {
        services.messages.messageBox1(" you cannot re-archive that type of file");
        return true;
    }
    const std::optional<platform::FileInformation> oldInfo =
        platform::queryFileInformation(oldPath);
    RunOptions options;
    options.workingDirectory = work.members;
    options.timeoutSeconds = config.ProgramTimeout;
    if (!oldInfo || !unpacked(config, services, name, oldPath, found, work.members, options)) {
        return true;
    }

    const std::string newName = renamedTo(name, job.targetExtension);
    const std::string newFile(platform::finalComponent(newName));
    const std::string made = platform::joinPath(work.output, newFile);
    std::vector<std::string> arguments{made};
    const std::vector<std::string> members = everyMember(work.members);
    arguments.insert(arguments.end(), members.begin(), members.end());
    const platform::ProgramResult added =
        runOutsideProgram(config.archiver(job.targetKind).add, arguments, options);
    if (reportedCutShort(services, name, added)) {
        return true;
    }
    const std::optional<platform::FileInformation> madeInfo =
        added.succeeded() ? platform::queryFileInformation(made) : std::nullopt;
    platform::ProgramResult checked;
    const bool complete = madeInfo && holdsEveryFile(config, job, made, work.members, checked);
    if (reportedCutShort(services, name, checked)) {
        return true;
    }
    if (!complete) {
        // The old archive stays as it was; the sysop hears why nothing changed.
        services.messages.messageBox2("The new archive could not be made from", name);
        return true;
    }
    platform::FileInformation carried = *oldInfo;
    carried.size = madeInfo->size;
    // The new archive is kept with the dates it has when they cannot be set.
    static_cast<void>(platform::setFileInformation(made, carried));

    // FOO.ZIP to zip lands on FOO.ZIP itself; any other file already under
    // the new name is not the sysop's to lose.
    const std::string newPath = hostPathIn(job.directory, newName, config);
    const bool sameFile = platform::pathExists(newPath) && platform::sameFile(newPath, oldPath);
    if ((platform::pathExists(newPath) && !sameFile) ||
        platform::copyFile(made, newPath, sameFile) != 0) {
        services.messages.messageBox4Wait("Problem moving new archive to destination", newFile,
                                          "to", newPath, kMoveProblemMs);
        return true;
    }
    if (!sameFile && platform::deleteFile(oldPath) != 0) {
        services.messages.messageBox2("problem removing the file", name);
    }
    // The list keeps the name the file has on disk.
    const std::string listName = sameFile ? newName.substr(0, newName.size() - newFile.size()) +
                                                std::string(platform::finalComponent(newPath))
                                          : newName;
    if (!updateEntry(services, job, name, listName, madeInfo->size)) {
        services.messages.messageBox3(
            "Problem re-archiving:", "The file being re-archived could not be",
            "located in the file list. Perhaps you have moved it...");
    }
    return true;
}

}  // namespace

void announceRearchive(PaneAccess& panes, filelist::FilePane& pane) {
    ScreenLockGuard held(panes.screenLock());
    ++pane.rearchiveJobs;
}

void rearchiveFiles(const AppConfig& config, RearchiveServices& services, const RearchiveJob& job) {
    if (config.LowPriRearchive) {
        static_cast<void>(platform::lowerThreadToIdle());  // else at normal priority
    }
    for (const std::string& name : job.names) {
        if (!rearchiveOne(config, services, job, name)) {
            break;
        }
    }
    services.status->clear(kStatusColumn, 17, kStatusCells);
    ScreenLockGuard held(services.panes.screenLock());
    --job.pane->rearchiveJobs;
}

}  // namespace quorbel::ops
