/*
 * Splits a files.bbs text from its Ctrl-Z end mark, picks its line ending and supplies the helpers
 * that LineClassifier calls. withoutEndMark runs first. Its ListBody feeds usesCrLf and the
 * classifier, whose wildcard lines wildcardMatches resolves through wildcardDirectory. lineCount
 * counts the lines of any text.
 */
#include "filelist/line_classifier.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

ListBody withoutEndMark(std::string_view text) {
    ListBody body{text, {}, EndMark::kNone};
    if (!text.empty() && text.back() == kDosEndMark) {
        text.remove_suffix(1);
        body.lines = text;
        // Where the text ends in the mark, "a" plus LF before it gives kAfterLastLine and "a"
        // alone gives kEndingLastLine. A text of only the mark counts as after the last line.
        body.endMark = text.empty() || text.back() == '\n' ? EndMark::kAfterLastLine
                                                           : EndMark::kEndingLastLine;
        return body;
    }
    // A mark inside a line may be a description's arrow glyph: only one
    // that begins a line is taken for the end mark.
    // memrchr: string_view's rfind looks at one byte at a time, and most
    // lists hold no mark at all.
    const void* found = ::memrchr(text.data(), kDosEndMark, text.size());
    if (found == nullptr) {
        return body;
    }
    const auto mark = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    // A mark at offset 0 begins a line. A mark after any byte other than a line feed leaves the
    // whole text as lines, with no end mark.
    if (mark > 0 && text[mark - 1] != '\n') {
        return body;
    }
    body.lines = text.substr(0, mark);
    body.appended = text.substr(mark + 1);
    // A mark on a line of its own: its line end goes with it.
    if (body.appended.starts_with("\r\n")) {
        body.appended.remove_prefix(2);
    } else if (body.appended.starts_with('\n')) {
        body.appended.remove_prefix(1);
    }
    body.endMark = EndMark::kAfterLastLine;
    return body;
}

bool usesCrLf(const ListBody& body) {
    // The first line end in `lines` decides. When `lines` has none, the appended lines decide, so
    // lines "hdr" with appended "x" CR LF give CR LF.
    const std::string_view lines =
        body.lines.find('\n') != std::string_view::npos || body.appended.empty() ? body.lines
                                                                                 : body.appended;
    const auto firstEnd = lines.find('\n');
    return firstEnd == std::string_view::npos || (firstEnd > 0 && lines[firstEnd - 1] == '\r');
}

bool isExtendedLine(std::string_view line, const AppConfig& config) {
    if (config.ExtendedDesc == 0) {
        return false;
    }
    const std::size_t first = skipBlanks(line);
    return first < line.size() && line[first] == config.ExtendedDesc;
}

std::string_view wildcardDirectory(std::string_view name) {
    const auto cut = platform::lastSeparator(name);
    if (cut != std::string_view::npos) {
        return name.substr(0, cut + 1);
    }
    // For example, "files\*.zip" gives "files\" and "C:*.zip" gives "C:".
    return platform::hasDriveLetter(name) ? name.substr(0, 2) : std::string_view();
}

std::vector<platform::FoundFile> wildcardMatches(std::string_view name, const AreaRecord& area,
                                                 const AppConfig& config,
                                                 DirectoryListing& listing) {
    const std::string_view directory = wildcardDirectory(name);
    if (platform::hasWildcard(directory)) {
        return {};
    }
    const std::string filePattern(name.substr(directory.size()));
    std::vector<platform::FoundFile> matches;
    if (directory.empty()) {
        matches = listing.matching(filePattern, area, config);
    } else if (platform::isAbsolutePath(name)) {
        matches = platform::findFiles(platform::hostPath(directory, config.DriveMap), filePattern);
    } else {
        matches = platform::findFiles(
            platform::hostPath(platform::joinPath(area.downloadDir, directory), config.DriveMap),
            filePattern);
    }
    std::sort(matches.begin(), matches.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return matches;
}

std::size_t lineCount(std::string_view text) {
    // Counting starts at one, so "" is one line and "a" LF "b" LF is three.
    std::size_t lines = 1;
    for (auto end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n', end + 1)) {
        ++lines;
    }
    return lines;
}

}  // namespace quorbel::filelist
