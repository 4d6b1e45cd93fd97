#include "filelist/files_bbs_writer.hpp"

#include <cerrno>
#include <string_view>
#include <unordered_set>

#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/list_file.hpp"

namespace quorbel::filelist {

namespace {

// Appends `text`, turning its newline characters into `lineEnd`.
void appendLines(std::string& out, std::string_view text, std::string_view lineEnd) {
    if (lineEnd == "\n") {
        out += text;
    } else {
        for (auto cut = text.find('\n'); cut != std::string_view::npos; cut = text.find('\n')) {
            out += text.substr(0, cut);
            out += lineEnd;
            text.remove_prefix(cut + 1);
        }
        out += text;
    }
    out += lineEnd;
}

}  // namespace

std::string fileListText(const FileList& list) {
    const std::string_view lineEnd = list.crlf ? "\r\n" : "\n";
    // A wildcard group's members share one description and write it once:
    // counted per member, a long one would reserve hundreds of megabytes.
    std::size_t size = 0;
    std::unordered_set<const std::string*> writtenGroups;
    for (const FileEntry& entry : list.entries) {
        if (!entry.pattern || writtenGroups.insert(entry.pattern.get()).second) {
            size += entry.name.size() + entry.description.size() + 3;
        }
    }
    writtenGroups.clear();
    std::string out;
    out.reserve(size + 1);
    for (const FileEntry& entry : list.entries) {
        if (entry.isComment()) {
            appendLines(out, entry.description, lineEnd);
        } else if (!entry.pattern) {
            out += entry.name;
            out += ' ';
            appendLines(out, entry.description, lineEnd);
        } else if (writtenGroups.insert(entry.pattern.get()).second) {
            out += *entry.pattern;
            out += ' ';
            appendLines(out, entry.description, lineEnd);
        }
    }
    if (list.endMark == EndMark::kEndingLastLine && out.ends_with(lineEnd)) {
        out.resize(out.size() - lineEnd.size());
    }
    if (list.endMark != EndMark::kNone) {
        // Lines the BBS appends after reading follow the mark, as they
        // did on disk.
        out += kDosEndMark;
    }
    return out;
}

int saveFileList(FileList& list, AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                 LateLineCarrier* lateLines) {
    AreaRecord noArea;
    const bool known =
        list.areaIndex >= 0 && static_cast<std::size_t>(list.areaIndex) < areas.size();
    AreaRecord& area = known ? areas[static_cast<std::size_t>(list.areaIndex)] : noArea;
    const std::string path = listHostPath(area, config);
    // The usual lines say what failed; this one says which list and why,
    // so that a sysop with many areas knows which one was left alone.
    const auto where = [&](const std::string& file, const std::string& reason) {
        return "Area " + area.areaName + ", " + file + ": " + reason;
    };
    const auto cannotUpdate = [&](const std::string& reason) {
        messages.messageBox3("Original Files.bbs could not be opened for updating",
                             "Screen will reflect the update that should have occured",
                             where(path, reason));
        return 0;
    };

    // A list that is there but could not be read holds only its placeholder:
    // writing that would replace the sysop's list.
    if (list.readError != 0 && list.readError != ENOENT) {
        return cannotUpdate("it is there but could not be read: " +
                            platform::errorText(list.readError));
    }
    if (!list.source.present) {
        // A list made new has no first version to keep.
        area.backedUp = true;
    }
    const std::string backupPath = area.backedUp ? std::string() : backupPathFor(path);
    const platform::ListSaveResult saved = platform::saveListFile(
        path, list.source, fileListText(list) + list.carriedOver, backupPath);
    if (!backupPath.empty()) {
        if (saved.backedUp) {
            area.backedUp = true;
        } else if (saved.backupError != 0) {
            messages.messageBox3("The Files.bbs could not be backed up to Files.bkp",
                                 std::to_string(saved.backupError),
                                 where(backupPath, platform::errorText(saved.backupError)));
        }
    }
    if (!saved.written) {
        return cannotUpdate(saved.reason);
    }
    area.listWritten = true;
    list.carriedOver += saved.carriedOver;
    list.source = saved.identity;
    list.changed = false;
    if (saved.replaced) {
        if (lateLines != nullptr) {
            lateLines->carry(saved.replaced, area.areaName);
        } else {
            carryLateLines(*saved.replaced, area.areaName, config.ListWriterWait * 1000, messages);
        }
    }
    return 1;
}

void releaseFileList(FileList& list) {
    list.entries = std::vector<FileEntry>();
    list.marks = std::vector<std::int32_t>();
    list.changed = false;
    list.totalBytes = 0;
    list.totalText.clear();
    list.carriedOver = std::string();
}

}  // namespace quorbel::filelist
