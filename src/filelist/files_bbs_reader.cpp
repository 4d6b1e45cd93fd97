#include "filelist/files_bbs_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "filelist/directory_merge.hpp"
#include "filelist/formatting.hpp"
#include "filelist/line_classifier.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/list_file.hpp"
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
        const GroupPattern shared = GroupPattern::make(pattern);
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

    std::string bytes;
    if (const int error = platform::readListFile(path, bytes, list.source); error != 0) {
        reportUnreadableList(area, path, error, messages);
        list.entries.push_back(makeCommentEntry("", areaIndex));
        list.totalText = "(0k)";
        list.readError = error;
        return list.count();
    }
    // Kept as read, for a save that finds the file rewritten meanwhile.
    list.asRead = std::move(bytes);
    fillFromBytes(list, area, withFileInfo, config);

    if (config.AutoAdopt && areas.size() == 1 && hooks.adoptOrphans &&
        hooks.adoptOrphans(list) > 0) {
        list.marks.clear();
        list.changed = true;
    }
    return list.count();
}

}  // namespace quorbel::filelist
