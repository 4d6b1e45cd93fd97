/*
 * Extracts an archive into a fresh temporary directory and runs the configured virus scanner over
 * what came out. scanEntry calls extractArchive, which sets the directory path, and then
 * scanExtracted. After a clean scan, cleanUp deletes that level's files and calls scanExtracted
 * again on each subdirectory, so the scan and the cleanup recurse together. A timeout or a nonzero
 * scanner exit keeps the tree on disk and shows its path to the user.
 */
#include "ops/virus_scan.hpp"

#include "filelist/formatting.hpp"
#include "filelist/list_paths.hpp"
#include "ops/archive_type.hpp"
#include "ops/outside_program.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"

namespace quorbel::ops {

namespace {

// How long the "This archive is clean" box stays up, in milliseconds.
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
    // An empty directory still gets one argument, so the scanner never runs with no path at all.
    if (arguments.empty()) {
        arguments.push_back(directory);
    }
    return arguments;
}

// Deletes the files of a clean directory and scans its subdirectories;
// the directory goes when nothing was kept in it.
bool cleanUp(OperationContext& context, const std::string& directory,
             const std::string& archiveName) {
    bool clean = true;
    for (const platform::DirectoryEntry& entry : platform::listEveryEntry(directory)) {
        const std::string path = platform::joinPath(directory, entry.name);
        if (entry.directory) {
            // The recursive call comes before `&& clean`, so every subdirectory is scanned even
            // after an earlier one had a finding.
            clean = scanExtracted(context, path, archiveName) && clean;
        } else {
            // Every entry that is not a directory is deleted here, links included, since the scan
            // of this level came back clean.
            platform::removeFile(path);
        }
    }
    // The directory is listed again, so a subdirectory kept after a finding keeps its parent too.
    if (platform::listEveryEntry(directory).empty()) {
        platform::removeTree(directory);
    }
    return clean;
}

}  // namespace

int extractArchive(OperationContext& context, const filelist::FileEntry& entry,
                   std::string& directory) {
    // The temporary root is made absolute so that `directory` stays valid whatever the extractor's
    // working directory is.
    directory = platform::makeTemporaryDirectory(
        platform::absolutePath(platform::temporaryDirectory(context.config.TempDir)));
    if (directory.empty()) {
        context.messages.messageBox1("unable to create temp directory");
        return 1;
    }
    const int kind = archiveType(entry.name);
    if (kind == kNoArchive) {
        platform::removeTree(directory);
        context.messages.messageBox2("I don't know how to unarchive that sort of file", entry.name);
        return 1;
    }
    // An area index outside the known areas falls back to the entry's bare file name.
    const auto area = static_cast<std::size_t>(entry.areaIndex);
    const std::string path =
        area < context.areas.size()
            ? filelist::entryHostPath(entry, context.areas[area], context.config)
            : std::string(filelist::fileNameOf(entry.name));
    RunOptions options;
    // The extractor runs inside the new directory, so its output lands there.
    options.workingDirectory = directory;
    options.timeoutSeconds = context.config.ProgramTimeout;
    if (!runOutsideProgram(context.config.archiver(kind).extract, {archiveArgument(path)}, options)
             .succeeded()) {
        // `directory` is already set and is not removed, so a partial extraction stays on disk.
        context.messages.messageBox1(" unable to extract archive... ");
        return 1;
    }
    return 0;
}

bool scanExtracted(OperationContext& context, const std::string& directory,
                   const std::string& archiveName) {
    const AppConfig& config = context.config;
    if (config.VirusCheck.empty()) {
        context.messages.messageBox1("You have not set up a virus scanner in the quorbel.cfg");
        platform::removeTree(directory);
        return false;
    }
    // The absolute path is what the scanner receives and what the messages show.
    const std::string absolute = platform::absolutePath(directory);
    RunOptions options;
    options.timeoutSeconds = config.ProgramTimeout;
    const platform::ProgramResult result =
        runOutsideProgram(config.VirusCheck, scannerArguments(absolute), options);
    if (!result.started) {
        context.messages.messageBox1("Could not spawn virus scanner");
        platform::removeTree(directory);
        return false;
    }
    // On a timeout the files are kept, because the scan never finished.
    if (result.timedOut) {
        context.messages.showMessage({"The virus scanner did not finish in time with", archiveName,
                                      "The files are kept in", absolute},
                                     kUntilKey);
        return false;
    }
    // Any nonzero exit code counts as a finding, and the files are kept.
    if (result.exitCode != 0) {
        context.messages.showMessage({"The virus scanner reported a problem in", archiveName,
                                      "The files are kept in", absolute},
                                     kUntilKey);
        return false;
    }
    context.messages.messageBox2Wait(archiveName, "This archive is clean", kCleanMs);
    return cleanUp(context, directory, archiveName);
}

void scanEntry(OperationContext& context, const filelist::FileEntry& entry) {
    std::string directory;
    // On failure, extractArchive has already shown its own message, and this second one follows
    // it.
    if (extractArchive(context, entry, directory) == 0) {
        scanExtracted(context, directory, std::string(filelist::fileNameOf(entry.name)));
    } else {
        context.messages.messageBox2("Could not un-archive", entry.name);
    }
}

}  // namespace quorbel::ops
