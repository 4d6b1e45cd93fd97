#include "filelist/files_bbs_writer.hpp"

#include <cerrno>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "filelist/files_bbs_reader.hpp"
#include "filelist/list_paths.hpp"
#include "filelist/merge/list_merge.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/lists/live_list_save.hpp"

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

std::string fileListText(const FileList& list, std::string_view carried) {
    const std::string_view lineEnd = list.crlf ? "\r\n" : "\n";
    // A wildcard group's members share one description and write it once:
    // counted per member, a long one would reserve hundreds of megabytes.
    std::size_t size = carried.size();
    std::unordered_set<const std::string*> writtenGroups;
    for (const FileEntry& entry : list.entries) {
        if (!entry.pattern || writtenGroups.insert(entry.pattern.get()).second) {
            size += entry.name.size() + entry.description.size() + 3;
        }
    }
    writtenGroups.clear();
    std::string out;
    out.reserve(size + 2);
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
    // Lines the BBS appended after the end mark stand before it: the mark
    // ends the file as it did when it was read.
    out += carried;
    if (list.endMark == EndMark::kAfterLastLine && !carried.empty() && !out.ends_with('\n')) {
        out += lineEnd;
    }
    if (list.endMark == EndMark::kEndingLastLine && out.ends_with(lineEnd)) {
        out.resize(out.size() - lineEnd.size());
    }
    if (list.endMark != EndMark::kNone) {
        out += kDosEndMark;
    }
    return out;
}

namespace {

// Uploads that keep arriving are waited out a few times, each pause longer.
constexpr int kUploadTries = 4;
constexpr int kFirstUploadPauseMs = 250;
// A list rewritten again while a merged list was being saved is merged anew.
constexpr int kMergeTries = 3;

struct SaveFailureText {
    std::string_view what;
    std::string_view todo;
};

// What happened, and what the sysop can do about it.
SaveFailureText failureText(platform::ListSaveFailure failure) {
    using platform::ListSaveFailure;
    switch (failure) {
        case ListSaveFailure::kChangedOnDisk:
            return {"Files.bbs was not saved: it changed on disk in a way that cannot be merged",
                    "The list on disk is left as it is; read it again and redo the changes"};
        case ListSaveFailure::kUploadsKeptArriving:
            return {"Files.bbs was not saved: uploads kept arriving while it was written",
                    "Nothing was lost; save again when the board is quieter"};
        case ListSaveFailure::kDiskFull:
            return {"Files.bbs was not saved: the disk is full",
                    "The old list is kept; free some space and save again"};
        case ListSaveFailure::kNotWritable:
            return {"Files.bbs was not saved: its directory cannot be written",
                    "The old list is kept; allow writing there and save again"};
        case ListSaveFailure::kReadOnly:
            return {"Files.bbs was not saved: it is read-only",
                    "The old list is kept; make it writable and save again"};
        case ListSaveFailure::kBusy:
            return {"Files.bbs was not saved: another run is saving it",
                    "The old list is kept; save again in a moment"};
        case ListSaveFailure::kNone:
        case ListSaveFailure::kOther:
            break;
    }
    return {"Files.bbs could not be saved", "The old list is kept as it is"};
}

// One save of a list, with the merges and the tries it may take.
class ListSave {
  public:
    ListSave(FileList& list, AreaRecord& area, const AppConfig& config, MessageBoxes& messages,
             const SaveHooks& hooks, std::string path)
        : list_(list),
          area_(area),
          config_(config),
          messages_(messages),
          hooks_(hooks),
          path_(std::move(path)) {}

    ListSaved run(const AreaTable& areas) {
        // A list that is there but could not be read holds only its
        // placeholder: writing that would replace the sysop's list.
        if (list_.readError != 0 && list_.readError != ENOENT) {
            return refuse(
                platform::ListSaveFailure::kOther,
                "it is there but could not be read: " + platform::errorText(list_.readError));
        }
        if (!list_.source.present) {
            // A list made new has no first version to keep.
            area_.backedUp = true;
        }
        std::string carried = list_.carriedOver;
        platform::FileIdentity against = list_.source;
        if (list_.endMark != EndMark::kNone) {
            takeAppendsAfterTheMark(carried, against);
        }
        std::string pane = fileListText(list_, carried);
        // What a try writes: the pane's list, or the merged one.
        std::string merged;
        std::string_view contents = pane;
        platform::ListSaveResult saved;
        int uploadTries = 0;
        int mergeTries = 0;
        for (;;) {
            // The list a merged save replaces was never seen by this run:
            // it is kept as the backup whatever was kept before.
            const std::string backupPath =
                area_.backedUp && !merge_ ? std::string() : backupPathFor(path_);
            saved = hooks_.writeList ? hooks_.writeList(path_, against, contents, backupPath)
                                     : platform::saveListFile(path_, against, contents, backupPath);
            reportBackup(saved, backupPath);
            if (saved.written) {
                break;
            }
            if (saved.failure == platform::ListSaveFailure::kUploadsKeptArriving &&
                ++uploadTries < kUploadTries) {
                pause(kFirstUploadPauseMs << (uploadTries - 1));
                continue;
            }
            if (saved.failure != platform::ListSaveFailure::kChangedOnDisk ||
                mergeTries++ == kMergeTries) {
                return refuse(saved.failure, saved.reason);
            }
            if (!mergeWithDisk(pane, merged, against, saved.reason)) {
                return ListSaved::kNo;
            }
            contents = merged;
        }
        area_.listWritten = true;
        if (merge_) {
            // The list becomes what was written, read as the pane read it.
            listFromText(list_, list_.areaIndex, std::move(merged) + saved.carriedOver,
                         saved.identity, list_.fileInfo, areas, config_);
            tellMerged();
        } else {
            list_.carriedOver = carried + saved.carriedOver;
            list_.asRead = std::move(pane) + saved.carriedOver;
            list_.source = saved.identity;
        }
        list_.changed = false;
        if (saved.replaced) {
            carryLateLines(saved);
        }
        return ListSaved::kYes;
    }

  private:
    std::string where(const std::string& file, const std::string& reason) const {
        return "Area " + area_.areaName + ", " + file + ": " + reason;
    }

    ListSaved refuse(platform::ListSaveFailure failure, const std::string& reason) {
        tellRefusal(failure, reason);
        return ListSaved::kNo;
    }

    void tellRefusal(platform::ListSaveFailure failure, const std::string& reason) {
        const SaveFailureText text = failureText(failure);
        messages_.messageBox3(text.what, text.todo, where(path_, reason));
    }

    void reportBackup(const platform::ListSaveResult& saved, const std::string& backupPath) {
        if (backupPath.empty()) {
            return;
        }
        if (saved.backedUp) {
            area_.backedUp = true;
        } else if (saved.backupError != 0) {
            messages_.messageBox3("The Files.bbs could not be backed up to Files.bkp",
                                  platform::errorText(saved.backupError),
                                  where(backupPath, platform::errorText(saved.backupError)));
        }
    }

    // Upload lines the BBS appended after the list's end mark go before the
    // mark: they are taken now, and the list with them counts as read.
    void takeAppendsAfterTheMark(std::string& carried, platform::FileIdentity& against) const {
        std::string bytes;
        platform::FileIdentity now;
        if (!list_.source.present || list_.asRead.size() != list_.source.size ||
            platform::readListFile(path_, bytes, now) != 0 || now.device != list_.source.device ||
            now.inode != list_.source.inode || bytes.size() <= list_.asRead.size() ||
            bytes.compare(0, list_.asRead.size(), list_.asRead) != 0) {
            return;
        }
        carried += bytes.substr(list_.asRead.size());
        against = now;
    }

    // A BBS still writing into the file the save replaced: its lines are
    // carried on into the new list, by the caller's carrier or here.
    void carryLateLines(const platform::ListSaveResult& saved) {
        if (hooks_.lateLines != nullptr) {
            hooks_.lateLines->carry(saved.replaced, area_.areaName);
        } else {
            filelist::carryLateLines(*saved.replaced, area_.areaName, config_.ListWriterWait * 1000,
                                     messages_);
        }
    }

    void pause(int milliseconds) {
        if (hooks_.sleeper != nullptr) {
            hooks_.sleeper->sleepMs(milliseconds);
        } else {
            platform::SystemSleeper().sleepMs(milliseconds);
        }
    }

    // The pane's changes applied to the list as it is on disk now: the
    // next try saves that over the file as it is now. False (with the
    // sysop told, unless the sysop chose to stop) when it cannot be.
    bool mergeWithDisk(const std::string& pane, std::string& merged,
                       platform::FileIdentity& against, const std::string& reason) {
        // Without the bytes that were read there is nothing to merge from.
        if (list_.source.present && (list_.asRead.size() != list_.source.size ||
                                     platform::contentHash(list_.asRead) != list_.source.hash)) {
            tellRefusal(platform::ListSaveFailure::kChangedOnDisk, reason);
            return false;
        }
        std::string disk;
        platform::FileIdentity now;
        if (const int error = platform::readListFile(path_, disk, now); error != 0) {
            tellRefusal(platform::ListSaveFailure::kChangedOnDisk,
                        reason + "; it cannot be read again: " + platform::errorText(error));
            return false;
        }
        const auto settle = [this](const std::vector<ListConflict>& conflicts) {
            // Asked once per save, however often the file changes meanwhile.
            if (!answer_) {
                answer_ = hooks_.questions != nullptr
                              ? hooks_.questions->askAboutConflicts(area_.areaName, conflicts)
                              : ConflictChoice::kNotAsked;
            }
            return *answer_;
        };
        ListMerge merge = mergeLists(list_.asRead, pane, disk, config_, settle);
        if (merge.stopped) {
            if (merge.choice != ConflictChoice::kStop) {
                tellRefusal(platform::ListSaveFailure::kChangedOnDisk,
                            std::to_string(merge.conflicts) +
                                (merge.conflicts == 1 ? " entry was" : " entries were") +
                                " changed differently here and on disk");
            }
            return false;
        }
        merged = std::move(merge.text);
        against = now;
        merge_ = std::move(merge);
        return true;
    }

    void tellMerged() {
        const int changes = merge_->paneChanges;
        // With the disk's texts chosen for every change, nothing of the
        // pane's went in.
        const std::string outcome =
            changes == 0 ? "the list on disk was kept as it is"
                         : "your " + std::to_string(changes) +
                               (changes == 1 ? " change was" : " changes were") + " applied to it";
        messages_.showNotice({area_.areaName + ": the list had changed on disk (" +
                              diskChangeSummary(*merge_) + "); " + outcome},
                             kMessageMs);
    }

    FileList& list_;
    AreaRecord& area_;
    const AppConfig& config_;
    MessageBoxes& messages_;
    const SaveHooks& hooks_;
    const std::string path_;
    std::optional<ListMerge> merge_;
    std::optional<ConflictChoice> answer_;
};

}  // namespace

ListSaved saveFileList(FileList& list, AreaTable& areas, const AppConfig& config,
                       MessageBoxes& messages, const SaveHooks& hooks) {
    AreaRecord noArea;
    const bool known =
        list.areaIndex >= 0 && static_cast<std::size_t>(list.areaIndex) < areas.size();
    AreaRecord& area = known ? areas[static_cast<std::size_t>(list.areaIndex)] : noArea;
    ListSave save(list, area, config, messages, hooks, listHostPath(area, config));
    return save.run(areas);
}

void releaseFileList(FileList& list) {
    list.entries = std::vector<FileEntry>();
    list.marks = std::vector<std::int32_t>();
    list.changed = false;
    list.totalBytes = 0;
    list.totalText.clear();
    list.carriedOver = std::string();
    list.asRead = std::string();
}

}  // namespace quorbel::filelist
