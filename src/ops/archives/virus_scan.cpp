#include "ops/archives/virus_scan.hpp"

#include <algorithm>

#include "filelist/entry_texts.hpp"
#include "filelist/list_paths.hpp"
#include "ops/archives/archive_type.hpp"
#include "ops/programs/outside_program.hpp"
#include "platform/archives/archive_reader.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"

namespace quorbel::ops {

namespace {

constexpr int kCleanMs = 1000;

// Every file and directory of the directory as a path of its own; the
// directory itself when there is none (a pattern no file answers to would
// read as an error). Links are left out: the scanner would follow one to
// whatever it names outside.
std::vector<std::string> scannerArguments(const std::string& directory) {
    std::vector<std::string> arguments;
    for (const platform::DirectoryEntry& entry : platform::listEveryEntry(directory)) {
        if (entry.directory || entry.regular) {
            arguments.push_back(platform::joinPath(directory, entry.name));
        }
    }
    if (arguments.empty()) {
        arguments.push_back(directory);
    }
    return arguments;
}

bool stoppedByTheSysop(const ProgramWatch* watch) {
    return watch != nullptr && watch->stoppedByTheSysop();
}

// Deletes the files of a clean directory and scans its subdirectories;
// the directory goes when nothing was kept in it, and at once, with all of
// it, when the sysop stopped the scan.
bool cleanUp(OperationContext& context, const std::string& directory,
             const std::string& archiveName, ProgramWatch* watch) {
    bool clean = true;
    for (const platform::DirectoryEntry& entry : platform::listEveryEntry(directory)) {
        const std::string path = platform::joinPath(directory, entry.name);
        if (entry.directory) {
            clean = scanExtracted(context, path, archiveName, watch) && clean;
            if (stoppedByTheSysop(watch)) {
                platform::removeTree(directory);
                return false;
            }
        } else {
            platform::removeFile(path);
        }
    }
    if (platform::listEveryEntry(directory).empty()) {
        platform::removeTree(directory);
    } else {
        platform::keepTemporaryTree(directory);  // a finding below: the sysop looks
    }
    return clean;
}

std::string nameOf(const filelist::FileEntry& entry) {
    return std::string(platform::finalComponent(withoutFillBlanks(entry.name)));
}

// What an extraction may write: ExtractLimit, and never more than seven
// eighths of TempDir's free space.
std::uint64_t mostToWrite(const AppConfig& config, const std::string& temporary) {
    std::uint64_t most = extractionBound(config, temporary).mostBytes;
    if (const auto room = platform::freeSpaceOf(temporary)) {
        most = std::min(most, *room - *room / 8);
    }
    return std::max<std::uint64_t>(most, 1);
}

std::string unpackProblem(const platform::ArchiveError& error) {
    const std::string where = error.member.empty() ? "" : " (" + error.member + ")";
    switch (error.problem) {
        case platform::ArchiveProblem::kEncrypted:
            return "The archive holds encrypted members" + where + ": it cannot be scanned";
        case platform::ArchiveProblem::kOverLimit:
            return "The unpacking was stopped: " + error.detail + ": the archive was not scanned";
        case platform::ArchiveProblem::kWriteFailed:
            return "The archive could not be unpacked: " + error.detail + where;
        default:
            return "The archive is damaged: " + error.detail + where;
    }
}

// The library writes the members below the directory, never anywhere
// else: names are made safe, links and devices are not made at all.
Extraction extractInProcess(OperationContext& context, const filelist::FileEntry& entry,
                            const std::string& path, const std::string& directory,
                            const std::string& temporary, ProgramWatch* watch) {
    if (watch != nullptr) {
        watch->begin("Unpacking " + nameOf(entry));
    }
    const platform::ExtractionReport report = platform::extractSafely(
        path.substr(0, path.find(' ')), directory, mostToWrite(context.config, temporary),
        [watch] { return watch != nullptr && watch->stopAsked(); });
    if (watch != nullptr) {
        watch->end();
    }
    if (!report.error.failed()) {
        if (report.skipped + report.renamed > 0) {
            context.messages.showNotice(
                {nameOf(entry), std::to_string(report.skipped) + " links or devices left out, " +
                                    std::to_string(report.renamed) + " unsafe names made safe"},
                kMessageMs);
        }
        return Extraction::kExtracted;
    }
    platform::removeTree(directory);
    if (report.error.problem == platform::ArchiveProblem::kStopped) {
        context.messages.messageBox2(nameOf(entry),
                                     "The unpacking was stopped: the archive was not scanned");
        return Extraction::kStopped;
    }
    if (report.error.problem == platform::ArchiveProblem::kOverLimit) {
        context.messages.messageBox2(nameOf(entry), unpackProblem(report.error));
        return Extraction::kStopped;  // said so: a bomb is no failure to un-archive
    }
    context.messages.messageBox2(nameOf(entry), unpackProblem(report.error));
    return Extraction::kNotExtracted;
}

}  // namespace

Extraction extractArchive(OperationContext& context, const filelist::FileEntry& entry,
                          std::string& directory, ProgramWatch* watch) {
    const std::string temporary =
        platform::absolutePath(platform::temporaryDirectory(context.config.TempDir));
    directory = platform::makeTemporaryDirectory(temporary);
    if (directory.empty()) {
        context.messages.messageBox1("unable to create temp directory");
        return Extraction::kNotExtracted;
    }
    const auto area = static_cast<std::size_t>(entry.areaIndex);
    const std::string path =
        area < context.areas.size()
            ? filelist::entryHostPath(entry, context.areas[area], context.config)
            : std::string(filelist::fileNameOf(entry.name));
    const ArchiveFound found = findArchive(path);
    if (!found.known()) {
        platform::removeTree(directory);
        context.messages.messageBox2("I don't know how to unarchive that sort of file", entry.name);
        return Extraction::kNotExtracted;
    }
    if (found.inProcess) {
        return extractInProcess(context, entry, path, directory, temporary, watch);
    }
    const int kind = found.templateType;
    RunOptions options;
    options.workingDirectory = directory;
    options.timeoutSeconds = context.config.ProgramTimeout;
    options.watch = watch;
    options.doing = "Unpacking " + nameOf(entry);
    options.writeBound = extractionBound(context.config, temporary);
    const platform::ProgramResult result =
        runOutsideProgram(context.config.archiver(kind).extract, {archiveArgument(path)}, options);
    if (result.succeeded()) {
        return Extraction::kExtracted;
    }
    // What came out of a failed extraction is partial: no use to look at,
    // and a bomb's would fill TempDir.
    platform::removeTree(directory);
    if (result.cutShort()) {
        context.messages.messageBox2(
            nameOf(entry), stoppedReport("The archiver", result, "the archive was not scanned"));
        return Extraction::kStopped;
    }
    context.messages.messageBox1(" unable to extract archive... ");
    return Extraction::kNotExtracted;
}

bool scanExtracted(OperationContext& context, const std::string& directory,
                   const std::string& archiveName, ProgramWatch* watch) {
    const AppConfig& config = context.config;
    if (config.VirusCheck.empty()) {
        context.messages.messageBox1("You have not set up a virus scanner in the quorbel.cfg");
        platform::removeTree(directory);
        return false;
    }
    const std::string absolute = platform::absolutePath(directory);
    RunOptions options;
    options.timeoutSeconds = config.ProgramTimeout;
    options.watch = watch;
    options.doing = "Scanning " + archiveName;
    const platform::ProgramResult result =
        runOutsideProgram(config.VirusCheck, scannerArguments(absolute), options);
    if (!result.started) {
        context.messages.messageBox1("Could not spawn virus scanner");
        platform::removeTree(directory);
        return false;
    }
    if (result.cutShort()) {
        // Neither clean nor infected: nothing was found and nothing cleared.
        platform::removeTree(directory);
        context.messages.messageBox2(
            archiveName, stoppedReport("The virus scanner", result, "the archive was not scanned"));
        return false;
    }
    if (result.exitCode != 0) {
        platform::keepTemporaryTree(directory);
        context.messages.showMessage({"The virus scanner reported a problem in", archiveName,
                                      "The files are kept in", absolute},
                                     kUntilKey);
        return false;
    }
    context.messages.messageBox2Wait(archiveName, "This archive is clean", kCleanMs);
    return cleanUp(context, directory, archiveName, watch);
}

bool scanEntry(OperationContext& context, const filelist::FileEntry& listed) {
    // A copy: a re-archive job may change the list while the programs run.
    const filelist::FileEntry entry = listed;
    const std::unique_ptr<ProgramWatch> watch = context.dialogs.programWatch();
    std::string directory;
    const Extraction extracted = extractArchive(context, entry, directory, watch.get());
    if (extracted == Extraction::kExtracted) {
        scanExtracted(context, directory, std::string(filelist::fileNameOf(entry.name)),
                      watch.get());
    } else if (extracted == Extraction::kNotExtracted) {
        context.messages.messageBox2("Could not un-archive", entry.name);
    }
    return !watch->stoppedByTheSysop();
}

}  // namespace quorbel::ops
