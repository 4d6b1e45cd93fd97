/*
 * Extracts an archive's FILE_ID.DIZ or DESC.SDI with the configured Extract template and turns it
 * into a description. importDescription makes a temporary directory, runs the archiver there, and
 * reads the first matching file with readDescriptionFile. It then converts that file's bytes
 * through descriptionFromFileId and removes the directory. Every path that finds no usable
 * description ends in withoutDescription.
 */
#include "ops/description_import.hpp"

#include <array>
#include <optional>

#include "ops/archive_type.hpp"
#include "ops/file_id_text.hpp"
#include "ops/outside_program.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel::ops {

namespace {

constexpr int kNoticeMs = 250;

// The names the archiver is asked for, in the case variants archives use.
constexpr std::array<const char*, 4> kWantedNames{"FILE_ID.DIZ", "file_id.diz", "DESC.SDI",
                                                  "desc.sdi"};

// The description file the archiver left in `directory`: FILE_ID.DIZ before
// DESC.SDI, in any case (an archiver that matches names without regard to
// case writes the name the archive holds). Only regular files count.
std::optional<std::string> readDescriptionFile(const std::string& directory) {
    const std::vector<platform::DirectoryEntry> entries = platform::listEveryEntry(directory);
    // FILE_ID.DIZ wins over DESC.SDI because the outer loop fixes the order. The case-blind
    // comparison lets any case variant match.
    for (std::string_view wanted : {"file_id.diz", "desc.sdi"}) {
        for (const platform::DirectoryEntry& entry : entries) {
            if (entry.directory || !platform::equalsIgnoringCase(entry.name, wanted)) {
                continue;
            }
            std::string bytes;
            // An entry whose read does not give 0 is passed over, and the search goes on.
            if (platform::readRegularFilePrefix(platform::joinPath(directory, entry.name),
                                                kDescriptionFileLimit, bytes) == 0) {
                return bytes;
            }
        }
    }
    return std::nullopt;
}

// Always returns 0. `description` is overwritten only when useDefault asks for DefDescription.
int withoutDescription(const AppConfig& config, std::string& description, bool useDefault) {
    if (useDefault) {
        description = config.DefDescription;
    }
    return 0;
}

}  // namespace

int importDescription(const AppConfig& config, MessageBoxes& messages,
                      const std::string& archivePath, std::string& description, bool useDefault,
                      bool quiet) {
    const int kind = archiveType(archivePath);
    // An unknown archive kind, or a kind with no Extract template, runs no program and makes no
    // directory.
    if (kind == kNoArchive || config.archiver(kind).extract.empty()) {
        return withoutDescription(config, description, useDefault);
    }
    const std::string directory =
        platform::makeTemporaryDirectory(platform::temporaryDirectory(config.TempDir));
    if (directory.empty()) {
        messages.messageBox1("unable to create temp directory");
        return withoutDescription(config, description, useDefault);
    }
    std::vector<std::string> arguments{archiveArgument(archivePath)};
    arguments.insert(arguments.end(), kWantedNames.begin(), kWantedNames.end());
    RunOptions options;
    options.workingDirectory = directory;
    options.timeoutSeconds = config.ProgramTimeout;
    // The program's result is not looked at. Success is judged only by whether a description file
    // turns up afterwards.
    runOutsideProgram(config.archiver(kind).extract, arguments, options);

    const std::optional<std::string> bytes = readDescriptionFile(directory);
    std::optional<std::string> text;
    if (bytes) {
        if (!quiet) {
            messages.messageBox1Wait("Extracting description", kNoticeMs);
        }
        // This can still come back empty; that case takes the default path below, as a missing
        // file does.
        text = descriptionFromFileId(*bytes, config);
    }
    // This must follow the reading above, and it is reached whether or not a file was found.
    platform::removeTree(directory);
    if (!text) {
        return withoutDescription(config, description, useDefault);
    }
    description = std::move(*text);
    return 1;
}

}  // namespace quorbel::ops
