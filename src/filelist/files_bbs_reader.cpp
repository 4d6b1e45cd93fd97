#include "filelist/files_bbs_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/line_classifier.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/lists/list_stream.hpp"
#include "platform/files/lists/live_list_save.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

namespace {

constexpr std::size_t kNone = std::string::npos;

// The classifier's entries as FileEntry records at the end of a list.
class FileListSink {
  public:
    explicit FileListSink(FileList& list) : list_(list) {}

    void comment(std::string_view line) {
        lastLineStart_ = list_.entries.size();
        list_.entries.push_back(makeCommentEntry(std::string(line), list_.areaIndex));
    }

    void file(std::string_view name, std::string_view description) {
        lastLineStart_ = list_.entries.size();
        addFileEntry(name, SharedText(description));
    }

    void group(std::string_view directory, std::string_view pattern,
               const std::vector<platform::FoundFile>& members, std::string_view description) {
        lastLineStart_ = list_.entries.size();
        const auto shared = std::make_shared<const std::string>(pattern);
        const SharedText text(description);
        for (const platform::FoundFile& member : members) {
            addFileEntry(std::string(directory) + member.name, text).pattern = shared;
        }
    }

    // The line continues the description of every entry the last line
    // made: for a wildcard line that is each member, so whichever member is
    // written back first carries the continuation. The members keep sharing
    // one text: it is extended once and handed to each.
    bool continueLast(std::string_view line) {
        if (lastLineStart_ == kNone) {
            return false;
        }
        SharedText& first = list_.entries[lastLineStart_].description;
        first.appendLine(line);
        for (std::size_t i = lastLineStart_ + 1; i < list_.entries.size(); ++i) {
            list_.entries[i].description = first;
        }
        return true;
    }

  private:
    // A file entry made in its place at the end of the list.
    FileEntry& addFileEntry(std::string_view name, SharedText description) {
        FileEntry& entry = list_.entries.emplace_back();
        assignFilledName(entry.name, name);
        entry.description = std::move(description);
        entry.areaIndex = list_.areaIndex;
        setOffline(entry);
        return entry;
    }

    FileList& list_;
    // First entry made by the last line that made entries.
    std::size_t lastLineStart_ = kNone;
};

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
    list.asRead.clear();
    list.fileInfo = false;
    list.carriedOver.clear();
}

// The entries of the bytes read, with the directory's word on each file.
void fillFromBytes(FileList& list, const AreaRecord& area, bool withFileInfo,
                   const AppConfig& config) {
    DirectoryListing listing;
    if (withFileInfo) {
        // Listed first, so that wildcard lines find their files in it.
        listing.files(area, config);
    }
    parseFilesBbs(list.asRead, list, area, config, listing);
    if (withFileInfo) {
        mergeDirectory(list, area, config, listing);
    }
    list.fileInfo = withFileInfo;
    list.totalText = formatTotalText(list.totalBytes);
    list.marks.clear();
}

// A list up to this size is kept as read, so that a save that finds it
// rewritten on disk can merge; a larger one is not kept (its save is then
// refused instead), so that reading it never holds its bytes twice.
constexpr std::uint64_t kMostBytesKeptAsRead = std::uint64_t{32} << 20;

// Pieces of about this size are read and classified one after the other,
// so that the bytes of a large list are never held whole beside its entries.
constexpr std::size_t kReadPiece = std::size_t{4} << 20;

// Where the piece read so far may end: after a line that is followed by a
// line that does not continue a description (a continuation stays with the
// line it continues). 0 when there is no such place yet.
std::size_t pieceEnd(std::string_view text, const AppConfig& config) {
    // A DOS end mark, and whatever follows it, is classified with the rest
    // of the file in one piece.
    if (text.find(kDosEndMark) != std::string_view::npos) {
        return 0;
    }
    std::size_t end = text.rfind('\n');
    while (end != std::string_view::npos && end > 0) {
        const std::size_t lineStart = text.rfind('\n', end - 1);
        const std::size_t start = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        // The complete line [start, end) decides whether a piece may end
        // just before it.
        if (start > 0 && !isExtendedLine(text.substr(start, end - start), config)) {
            return start;
        }
        end = lineStart;
    }
    return 0;
}

// Reads the list a piece at a time into `list`, each piece classified as
// parseFilesBbs classifies a whole text. 0 or the error number.
int readInPieces(platform::ListFileStream& file, FileList& list, const AreaRecord& area,
                 const AppConfig& config, DirectoryListing& listing) {
    std::size_t lineFeeds = 0;
    if (const int error = file.countLineFeeds(lineFeeds); error != 0) {
        return error;
    }
    // Room for every entry at once (and for a last line without its end in
    // each piece): the entries are never moved while the list grows.
    list.entries.reserve(lineFeeds + lineFeeds / 1000 + 2);
    const bool keepAsRead = file.size() <= kMostBytesKeptAsRead;
    if (keepAsRead) {
        list.asRead.reserve(static_cast<std::size_t>(file.size()));
    }
    std::string text;
    bool first = true;
    bool crlf = true;
    for (;;) {
        const long long got = file.readMore(text, kReadPiece);
        if (got < 0) {
            return static_cast<int>(-got);
        }
        const std::size_t end = got == 0 ? text.size() : pieceEnd(text, config);
        if (end == 0 && got != 0) {
            continue;  // no place to end the piece yet: read on
        }
        parseFilesBbs(std::string_view(text).substr(0, end), list, area, config, listing);
        if (first) {
            crlf = list.crlf;  // the first line of the file decides
            first = false;
        }
        list.crlf = crlf;
        if (keepAsRead) {
            list.asRead.append(text, 0, end);
        }
        text.erase(0, end);
        if (got == 0) {
            break;
        }
    }
    list.source = file.identity();
    return 0;
}

}  // namespace

void parseFilesBbs(std::string_view text, FileList& list, const AreaRecord& area,
                   const AppConfig& config, DirectoryListing& listing) {
    const ListBody body = withoutEndMark(text);
    list.endMark = body.endMark;
    // A file without any line end is written back as a new file would be.
    list.crlf = usesCrLf(body);
    list.entries.reserve(list.entries.size() + lineCount(body.lines) +
                         (body.appended.empty() ? 0 : lineCount(body.appended)));
    FileListSink sink(list);
    classifyBody(body, sink, area, config, listing);
}

void reportUnreadableList(const AreaRecord& area, const std::string& path, int error,
                          MessageBoxes& messages) {
    const std::string first = "the files.bbs for area " + area.areaName + " could not be opened";
    if (error == ENOENT && !platform::pathExists(path)) {
        // An area without a list yet: -sort makes one, nothing failed.
        messages.showNotice({first, area.listPath, area.downloadDir, path}, kMessageMs);
    } else {
        // The usual lines, then why.
        messages.showMessage(
            {first, area.listPath, area.downloadDir, path,
             "Area " + area.areaName + ", " + path + ": " + platform::errorText(error)},
            kMessageMs);
    }
}

void listFromText(FileList& list, std::int32_t areaIndex, std::string bytes,
                  const platform::FileIdentity& source, bool withFileInfo, const AreaTable& areas,
                  const AppConfig& config) {
    clearList(list, areaIndex);
    const AreaRecord noArea;
    const AreaRecord& area = areaAt(areas, areaIndex, noArea);
    list.source = source;
    list.asRead = std::move(bytes);
    fillFromBytes(list, area, withFileInfo, config);
}

std::int32_t readFileList(FileList& list, std::int32_t areaIndex, bool withFileInfo,
                          const AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                          const ReadHooks& hooks) {
    clearList(list, areaIndex);
    const AreaRecord noArea;
    const AreaRecord& area = areaAt(areas, areaIndex, noArea);
    const std::string path = listHostPath(area, config);

    const std::uint64_t sizeLimit = static_cast<std::uint64_t>(config.MaxListSize) << 20;
    platform::ListFileStream file(path, sizeLimit);
    DirectoryListing listing;
    if (file.error() == 0 && withFileInfo) {
        // Listed first, so that wildcard lines find their files in it.
        listing.files(area, config);
    }
    if (const int error =
            file.error() != 0 ? file.error() : readInPieces(file, list, area, config, listing);
        error != 0) {
        clearList(list, areaIndex);
        if (error == EFBIG) {
            // Far beyond any real list: a broken or hostile file, read by
            // nobody and saved over by nobody.
            messages.showMessage({"the files.bbs for area " + area.areaName + " is too large",
                                  "It is left alone: larger than MaxListSize (" +
                                      std::to_string(config.MaxListSize) + " MiB)",
                                  path},
                                 kMessageMs);
        } else {
            reportUnreadableList(area, path, error, messages);
        }
        list.entries.push_back(makeCommentEntry("", areaIndex));
        list.totalText = "(0k)";
        list.readError = error;
        return list.count();
    }
    if (withFileInfo) {
        mergeDirectory(list, area, config, listing);
    }
    list.fileInfo = withFileInfo;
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
