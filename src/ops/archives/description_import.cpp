#include "ops/archives/description_import.hpp"

#include <array>
#include <optional>

#include "core/text/charset_text.hpp"
#include "ops/archives/archive_type.hpp"
#include "ops/archives/file_id_text.hpp"
#include "ops/programs/outside_program.hpp"
#include "platform/archives/archive_reader.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel::ops {

namespace {

constexpr int kNoticeMs = 250;
// Less free space than this after a failing archiver: it ran out of room.
constexpr std::uint64_t kTooLittleRoom = 1u << 20;

// The names the archiver is asked for, in the case variants archives use.
constexpr std::array<const char*, 4> kWantedNames{"FILE_ID.DIZ", "file_id.diz", "DESC.SDI",
                                                  "desc.sdi"};

// The description file the archiver left in `directory`: FILE_ID.DIZ before
// DESC.SDI, in any case (an archiver that matches names without regard to
// case writes the name the archive holds). Only regular files count.
std::optional<std::string> readDescriptionFile(const std::string& directory) {
    const std::vector<platform::DirectoryEntry> entries = platform::listEveryEntry(directory);
    for (std::string_view wanted : {"file_id.diz", "desc.sdi"}) {
        for (const platform::DirectoryEntry& entry : entries) {
            if (entry.directory || !platform::equalsIgnoringCase(entry.name, wanted)) {
                continue;
            }
            std::string bytes;
            if (platform::readRegularFilePrefix(platform::joinPath(directory, entry.name),
                                                kDescriptionFileLimit, bytes) == 0) {
                return bytes;
            }
        }
    }
    return std::nullopt;
}

Imported withoutDescription(const AppConfig& config, std::string& description, bool useDefault) {
    if (useDefault) {
        description = text::textForCharset(config.DefDescription, config.Charset);
    }
    return Imported::kNo;
}

// Why a description the library could not read was not taken, in the
// sysop's words.
std::string unreadReport(const platform::MemberRead& read) {
    const std::string what = read.found ? read.name + " of the archive" : "The archive";
    if (read.error.problem == platform::ArchiveProblem::kEncrypted) {
        return what + " is encrypted: no description was taken";
    }
    return what + " is damaged (" + read.error.detail + "): no description was taken";
}

// The description straight from the archive into memory: no temporary
// directory and no outside program, so no name in the archive reaches the
// disk.
Imported importInProcess(const AppConfig& config, MessageBoxes& messages,
                         const std::string& archivePath, std::string& description, bool useDefault,
                         bool quiet) {
    const std::string path = archivePath.substr(0, archivePath.find(' '));
    const platform::MemberRead read =
        platform::readTopLevelMember(path, {"FILE_ID.DIZ", "DESC.SDI"}, kDescriptionFileLimit);
    if (read.error.failed() &&
        !(read.found && read.error.problem == platform::ArchiveProblem::kOverLimit)) {
        // An upload that cannot be read is worth a word, but no failure of
        // the run: the board holds it, not the program.
        messages.showNotice({withoutFillBlanks(archivePath), unreadReport(read)}, kMessageMs);
        return withoutDescription(config, description, useDefault);
    }
    if (!read.found) {
        return withoutDescription(config, description, useDefault);
    }
    if (!quiet) {
        messages.messageBox1Wait("Extracting description", kNoticeMs);
    }
    std::optional<std::string> text = descriptionFromFileId(read.bytes, config);
    if (!text) {
        return withoutDescription(config, description, useDefault);
    }
    description = std::move(*text);
    return Imported::kYes;
}

}  // namespace

Imported importDescription(const AppConfig& config, MessageBoxes& messages,
                           const std::string& archivePath, std::string& description,
                           bool useDefault, bool quiet, ProgramWatch* watch) {
    const ArchiveFound found = findArchive(archivePath);
    if (found.inProcess) {
        return importInProcess(config, messages, archivePath, description, useDefault, quiet);
    }
    const int kind = found.templateType;
    if (kind == kNoArchive || config.archiver(kind).extract.empty()) {
        return withoutDescription(config, description, useDefault);
    }
    const std::string temporary = platform::temporaryDirectory(config.TempDir);
    const std::string directory = platform::makeTemporaryDirectory(temporary);
    if (directory.empty()) {
        messages.messageBox1("unable to create temp directory");
        return withoutDescription(config, description, useDefault);
    }
    const std::string name = withoutFillBlanks(platform::finalComponent(archivePath));
    std::vector<std::string> arguments{archiveArgument(archivePath)};
    arguments.insert(arguments.end(), kWantedNames.begin(), kWantedNames.end());
    RunOptions options;
    options.workingDirectory = directory;
    options.timeoutSeconds = config.ProgramTimeout;
    options.watch = watch;
    options.doing = "Extracting the description of " + name;
    options.writeBound = extractionBound(config, temporary);
    const platform::ProgramResult result =
        runOutsideProgram(config.archiver(kind).extract, arguments, options);
    if (!result.started || result.cutShort()) {
        platform::removeTree(directory);
        messages.messageBox2(withoutFillBlanks(archivePath),
                             result.started
                                 ? stoppedReport("The archiver", result, "no description was taken")
                                 : "The archiver could not be started: no "
                                   "description was taken");
        if (watch != nullptr && watch->stoppedByTheSysop()) {
            return Imported::kNo;  // nothing changes, the default neither
        }
        return withoutDescription(config, description, useDefault);
    }

    const std::optional<std::string> bytes = readDescriptionFile(directory);
    if (!bytes && result.exitCode != 0) {
        // A full TempDir makes every archive look as if it held no
        // description; that must not pass unseen.
        if (const auto room = platform::freeSpaceOf(temporary); room && *room < kTooLittleRoom) {
            platform::removeTree(directory);
            messages.messageBox2(
                withoutFillBlanks(archivePath),
                "There is no room left in " + temporary + ": no description was taken");
            return withoutDescription(config, description, useDefault);
        }
    }
    std::optional<std::string> text;
    if (bytes) {
        if (!quiet) {
            messages.messageBox1Wait("Extracting description", kNoticeMs);
        }
        text = descriptionFromFileId(*bytes, config);
    }
    platform::removeTree(directory);
    if (!text) {
        return withoutDescription(config, description, useDefault);
    }
    description = std::move(*text);
    return Imported::kYes;
}

}  // namespace quorbel::ops
