#include "filelist/files_bbs_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "filelist/directory_merge.hpp"
#include "filelist/formatting.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/list_file.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

namespace {

constexpr std::size_t kNone = std::string::npos;

class LineClassifier {
  public:
    LineClassifier(FileList& list, const AreaRecord& area, const AppConfig& config,
                   DirectoryListing& listing)
        : list_(list), area_(area), config_(config), listing_(listing) {}

    void classify(std::string_view line) {
        if (isExtendedLine(line)) {
            addExtendedLine(line);
        } else if (line.empty()) {
            addEntry(makeCommentEntry(" ", list_.areaIndex));
        } else if (line[0] == '-' || isBlank(line[0])) {
            // A line that begins with any blank (not only a space) is kept as
            // it stands: as a file line its name would be empty, and saving
            // would turn its first character into blanks.
            addEntry(makeCommentEntry(std::string(line), list_.areaIndex));
        } else {
            addFileLine(line);
        }
    }

  private:
    bool isExtendedLine(std::string_view line) const {
        if (config_.ExtendedDesc == 0) {
            return false;
        }
        const std::size_t first = skipBlanks(line);
        return first < line.size() && line[first] == config_.ExtendedDesc;
    }

    // The line continues the description of every entry the previous line
    // made: for a wildcard line that is each member, so whichever member is
    // written back first carries the continuation. The members keep
    // sharing one text: it is extended once and handed to each.
    void addExtendedLine(std::string_view line) {
        if (lastLineStart_ == kNone) {
            // Nothing to continue: kept as a line of its own.
            addEntry(makeCommentEntry(std::string(line), list_.areaIndex));
            return;
        }
        SharedText& first = list_.entries[lastLineStart_].description;
        first.appendLine(line);
        for (std::size_t i = lastLineStart_ + 1; i < list_.entries.size(); ++i) {
            list_.entries[i].description = first;
        }
    }

    void addEntry(FileEntry entry) {
        lastLineStart_ = list_.entries.size();
        list_.entries.push_back(std::move(entry));
    }

    // A file entry made in its place at the end of the list.
    FileEntry& addFileEntry(std::string_view name, SharedText description) {
        FileEntry& entry = list_.entries.emplace_back();
        assignFilledName(entry.name, name);
        entry.description = std::move(description);
        entry.areaIndex = list_.areaIndex;
        setOffline(entry);
        return entry;
    }

    void addFileLine(std::string_view line) {
        // One pass finds the name's end and whether it is a wildcard.
        std::size_t nameEnd = 0;
        bool wildcard = false;
        while (nameEnd < line.size() && !isBlank(line[nameEnd])) {
            wildcard |= line[nameEnd] == '*' || line[nameEnd] == '?';
            ++nameEnd;
        }
        const std::string_view name = line.substr(0, nameEnd);
        const std::string_view rest =
            nameEnd < line.size() ? line.substr(nameEnd + 1) : std::string_view();
        const std::string_view trimmed = rest.substr(skipBlanks(rest));
        const std::size_t first = list_.entries.size();
        if (!wildcard) {
            if (platform::isAbsolutePath(name)) {
                addFileEntry(normaliseAbsoluteName(name), SharedText(trimmed));
            } else {
                addFileEntry(name, SharedText(trimmed));
            }
            lastLineStart_ = first;
            return;
        }
        std::vector<platform::FoundFile> matches = wildcardMatches(name);
        if (matches.empty()) {
            // Shown offline and written back in the plain layout.
            addFileEntry(name, SharedText(trimmed));
            lastLineStart_ = first;
            return;
        }
        std::sort(matches.begin(), matches.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        const std::string_view directory = directoryPart(name);
        const GroupPattern pattern = GroupPattern::make(name);
        const SharedText description(rest);
        for (const platform::FoundFile& found : matches) {
            addFileEntry(std::string(directory) + found.name, description).pattern = pattern;
        }
        lastLineStart_ = first;
    }

    // The pattern's directory with its closing separator (or its drive), as
    // written; empty for a pattern of the download directory.
    static std::string_view directoryPart(std::string_view name) {
        const auto cut = platform::lastSeparator(name);
        if (cut != std::string_view::npos) {
            return name.substr(0, cut + 1);
        }
        return platform::hasDriveLetter(name) ? name.substr(0, 2) : std::string_view();
    }

    std::vector<platform::FoundFile> wildcardMatches(std::string_view name) const {
        const std::string_view directory = directoryPart(name);
        if (platform::hasWildcard(directory)) {
            return {};
        }
        const std::string filePattern(name.substr(directory.size()));
        if (directory.empty()) {
            return listing_.matching(filePattern, area_, config_);
        }
        std::string hostDirectory;
        if (platform::isAbsolutePath(name)) {
            hostDirectory = platform::hostPath(directory, config_.DriveMap);
        } else {
            hostDirectory = platform::hostPath(platform::joinPath(area_.downloadDir, directory),
                                               config_.DriveMap);
        }
        return platform::findFiles(hostDirectory, filePattern);
    }

    FileList& list_;
    const AreaRecord& area_;
    const AppConfig& config_;
    DirectoryListing& listing_;
    // First entry made by the last line that made entries.
    std::size_t lastLineStart_ = kNone;
};

// The lines of the text, a line feed found at a time (memchr's pace rather
// than a byte at a time).
std::size_t lineCount(std::string_view text) {
    std::size_t lines = 1;
    for (auto end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n', end + 1)) {
        ++lines;
    }
    return lines;
}

void clearList(FileList& list, std::int32_t areaIndex) {
    list.entries.clear();
    list.marks.clear();
    list.changed = false;
    list.areaIndex = areaIndex;
    list.totalBytes = 0;
    list.totalText.clear();
    list.crlf = true;
    list.endMark = EndMark::kNone;
    list.readError = 0;
    list.source = platform::FileIdentity();
    list.carriedOver.clear();
}

}  // namespace

void parseFilesBbs(std::string_view text, FileList& list, const AreaRecord& area,
                   const AppConfig& config, DirectoryListing& listing) {
    if (!text.empty() && text.back() == kDosEndMark) {
        text.remove_suffix(1);
        list.endMark = text.empty() || text.back() == '\n' ? EndMark::kAfterLastLine
                                                           : EndMark::kEndingLastLine;
    }
    const auto firstEnd = text.find('\n');
    // A file without any line end is written back as a new file would be.
    list.crlf = firstEnd == std::string_view::npos || (firstEnd > 0 && text[firstEnd - 1] == '\r');
    list.entries.reserve(list.entries.size() + lineCount(text));
    LineClassifier classifier(list, area, config, listing);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Carriage returns at a line's end belong to its line end, also on a
        // last line cut short after its CR: written back, they would come
        // out as a line end of their own.
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        classifier.classify(line);
    }
}

std::int32_t readFileList(FileList& list, std::int32_t areaIndex, bool withFileInfo,
                          const AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                          const ReadHooks& hooks) {
    clearList(list, areaIndex);
    const AreaRecord noArea;
    const AreaRecord& area = areaAt(areas, areaIndex, noArea);
    const std::string path = listHostPath(area, config);

    std::string bytes;
    if (const int error = platform::readListFile(path, bytes, list.source); error != 0) {
        const std::string first =
            "the files.bbs for area " + area.areaName + " could not be opened";
        if (error == ENOENT && !platform::pathExists(path)) {
            // An area without a list yet: -sort makes one, nothing failed.
            messages.showNotice({first, area.listPath, area.downloadDir, path}, kMessageMs);
        } else {
            // The usual lines, then why: a batch run shows it on standard
            // error (a box on screen has room for the first four).
            messages.showMessage(
                {first, area.listPath, area.downloadDir, path,
                 "Area " + area.areaName + ", " + path + ": " + platform::errorText(error)},
                kMessageMs);
        }
        list.entries.push_back(makeCommentEntry("", areaIndex));
        list.totalText = "(0k)";
        list.readError = error;
        return list.count();
    }
    DirectoryListing listing;
    parseFilesBbs(bytes, list, area, config, listing);
    bytes = std::string();
    if (withFileInfo) {
        mergeDirectory(list, area, config, listing);
    }
    list.totalText = formatTotalText(list.totalBytes);
    list.marks.clear();

    if (config.AutoAdopt && areas.size() == 1 && hooks.adoptOrphans &&
        hooks.adoptOrphans(list) > 0) {
        list.marks.clear();
        list.changed = true;
    }
    return list.count();
}

}  // namespace quorbel::filelist
