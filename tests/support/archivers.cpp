/*
 * Test helpers for real archives. useRealArchivers fills the config's archiver slots with command
 * lines of installed tools and sets a program timeout. runIn runs a command in a directory and
 * reports whether it succeeded. makeArchive picks a creating command from the archive's extension,
 * adds the member names and runs it through runIn.
 */
#include "support/archivers.hpp"

#include "platform/files/path_text.hpp"
#include "platform/process/process.hpp"

namespace quorbel::testing {

void useRealArchivers(AppConfig& config) {
    // Slots are indexed by kind minus one, so kinds count from 1. The LZH slot has no add command
    // and the others have four.
    config.archivers[kZip - 1] = {"zip -q -j -X", "unzip -o -C -qq", "unzip -l", "unzip -tq"};
    config.archivers[kArj - 1] = {"arj a -y", "arj e -y", "arj l", "arj t"};
    config.archivers[kLzh - 1] = {"", "lhasa x", "lhasa l", "lhasa t"};
    config.archivers[kArc - 1] = {"arc a", "arc xo", "arc v", "arc t"};
    config.ProgramTimeout = 20;
}

bool runIn(const std::string& directory, const std::vector<std::string>& arguments) {
    platform::ProgramStart start;
    start.arguments = arguments;
    start.workingDirectory = directory;
    start.timeoutSeconds = 60;
    // The result is true only when the program run succeeded, within the 60 second limit set
    // above.
    return platform::runProgram(start).succeeded();
}

bool makeArchive(const std::string& directory, const std::string& archive,
                 const std::vector<std::string>& members) {
    const std::string_view name = archive;
    // The extension is the text after the last dot, folded: "A.ZIP" gives "zip". With no dot,
    // rfind gives npos, and npos + 1 wraps to 0, so "archive" yields the whole name and no branch
    // below matches.
    const std::string extension = platform::foldedText(name.substr(name.rfind('.') + 1));
    std::vector<std::string> command;
    if (extension == "zip") {
        command = {"zip", "-q", "-y", archive};
    } else if (extension == "arj") {
        command = {"arj", "a", "-y", archive};
    } else if (extension == "arc") {
        command = {"arc", "a", archive};
    } else if (extension == "lzh") {
        command = {"jlha", "a", archive};
    } else if (extension == "7z") {
        command = {"7zz", "a", "-bd", "-bso0", archive};
    } else if (extension == "tar") {
        command = {"tar", "-c", "-f", archive};
    } else if (extension == "gz" || extension == "tgz") {
        command = {"tar", "-c", "-z", "-f", archive};
    } else if (extension == "bz2") {
        command = {"tar", "-c", "-j", "-f", archive};
    } else if (extension == "xz" || extension == "txz") {
        command = {"tar", "-c", "-J", "-f", archive};
    } else if (extension == "zst") {
        command = {"tar", "-c", "--zstd", "-f", archive};
    } else if (extension == "cab") {
        command = {"gcab", "-c", "-z", archive};
    } else if (extension == "rar") {
        // No free RAR creator: stored RAR 4, written by the sample's script.
        command = {"python3", QUORBEL_RAR_MAKER, archive};
    } else if (extension == "iso") {
        command = {"xorriso", "-as", "mkisofs", "-quiet", "-R", "-o", archive};
    } else {
        // An unknown extension runs nothing and returns false.
        return false;
    }
    // Members follow the archive name and are resolved from `directory`, where the command runs.
    command.insert(command.end(), members.begin(), members.end());
    return runIn(directory, command);
}

}  // namespace quorbel::testing
