/*
 * Reads files that may be left out. A missing file yields empty text without a word, and any other
 * read error yields empty text and a two-line message naming the path. textFileContents reads the
 * same way and then drops each CR that stands right before an LF.
 */
#include "batch/optional_files.hpp"

#include <cerrno>

#include "platform/files/file_system.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel::batch {

std::string optionalFile(const std::string& path, MessageBoxes& messages) {
    std::string bytes;
    if (const int error = platform::readWholeFile(path, bytes); error != 0) {
        // Only absence is silent; every other error reaches the sysop.
        if (error != ENOENT) {
            messages.messageBox2(path + " could not be read", platform::errorText(error));
        }
        return {};
    }
    return bytes;
}

std::string textFileContents(const std::string& path, MessageBoxes& messages) {
    const std::string bytes = optionalFile(path, messages);
    std::string lines;
    lines.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A CR that is not followed by LF is kept. For example, "a\r\nb\r" becomes "a\nb\r".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        }
        lines += bytes[i];
    }
    return lines;
}

}  // namespace quorbel::batch
