// A save waits for the disk and for the BBS's late uploads far longer than
// it computes, so several workers sort at once; areas that share one
// files.bbs go to one worker, in area order, so that each reads what the one
// before saved. An area without a list gets an empty one only where its list
// belongs: in its download directory, or at its own list path, when that
// directory is there.
#include "batch/sort_all_areas.hpp"

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

#include "batch/serial_messages.hpp"
#include "filelist/file_list.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/list_paths.hpp"
#include "filelist/sort_entries.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"

namespace quorbel::batch {

namespace {

// A save spends most of its time waiting (on the disk's syncs and on the
// short looks for uploads that came in meanwhile): more workers than cores
// keep the cores busy.
constexpr int kSortWorkers = 16;

// The areas in groups that share a files.bbs, each group in area order.
std::vector<std::vector<std::size_t>> areasByList(const BatchContext& context) {
    std::vector<std::vector<std::size_t>> groups;
    std::map<std::string, std::size_t> groupOfList;
    for (std::size_t area = 0; area < context.areas.size(); ++area) {
        const std::string list = filelist::listHostPath(context.areas[area], context.config);
        const auto [slot, added] = groupOfList.try_emplace(list, groups.size());
        if (added) {
            groups.emplace_back();
        }
        groups[slot->second].push_back(area);
    }
    return groups;
}

// Passes everything on but notices: -sort says itself, once, what it did
// about an area without a list.
class WithoutNotices final : public MessageBoxes {
  public:
    explicit WithoutNotices(MessageBoxes& messages) : messages_(messages) {}
    void showMessage(std::initializer_list<std::string_view> lines, int wait) override {
        messages_.showMessage(lines, wait);
    }
    void showNotice(std::initializer_list<std::string_view>, int) override {}
    std::string askFileName(std::string_view current) override {
        return messages_.askFileName(current);
    }

  private:
    MessageBoxes& messages_;
};

// The directory a new list of the area would be made in; empty when the
// area names none (a list there would land in the board's home directory).
std::string listDirectory(const AreaRecord& area, const AppConfig& config) {
    if (area.listPath.empty()) {
        return area.downloadDir.empty() ? std::string()
                                        : platform::hostPath(area.downloadDir, config.DriveMap);
    }
    const std::string path = filelist::listHostPath(area, config);
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

// An area whose list is not there: an empty one is made where the list
// belongs, or the area is named and left alone.
void makeMissingList(filelist::FileList& list, const AreaRecord& area, BatchContext& context,
                     MessageBoxes& messages) {
    const std::string directory = listDirectory(area, context.config);
    if (directory.empty()) {
        messages.showNotice(
            {area.areaName + " has no files.bbs and no download directory: no list was made"},
            kMessageMs);
        return;
    }
    if (!platform::isDirectory(directory)) {
        messages.showNotice({area.areaName + " has no files.bbs, and none was made: " + directory +
                             " is not a directory"},
                            kMessageMs);
        return;
    }
    list.changed = true;
    if (filelist::saveFileList(list, context.areas, context.config, messages) ==
        filelist::ListSaved::kYes) {
        messages.showNotice({area.areaName + " has no files.bbs; an empty one was made at " +
                             filelist::listHostPath(area, context.config)},
                            kMessageMs);
    }
}

void sortArea(filelist::FileList& list, std::size_t area, BatchContext& context,
              MessageBoxes& messages) {
    WithoutNotices quiet(messages);
    // The order needs names only: the directory is not looked at.
    filelist::readFileList(list, static_cast<std::int32_t>(area), false, context.areas,
                           context.config, quiet);
    if (list.readError == ENOENT) {
        makeMissingList(list, context.areas[area], context, messages);
        return;
    }
    if (list.readError != 0) {
        // Saving the placeholder would replace a list that is there but
        // could not be read.
        messages.messageBox2(
            "The files.bbs for area " + context.areas[area].areaName + " was not sorted:",
            "it could not be read (" + platform::errorText(list.readError) +
                "), so it is left as it is");
        return;
    }
    std::vector<filelist::FileEntry*> slots;
    slots.reserve(list.entries.size());
    for (filelist::FileEntry& entry : list.entries) {
        if (!entry.isComment()) {
            slots.push_back(&entry);
        }
    }
    filelist::sortEntries(slots, filelist::kSortByName, context.config.American_date);
    list.changed = true;
    saveAreaList(context, list, messages);
}

}  // namespace

void sortAllAreas(BatchContext& context) {
    context.out << "Sorting\n";
    context.out.flush();
    const std::vector<std::vector<std::size_t>> groups = areasByList(context);
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    SerialMessages messages(context.messages, lock);
    const auto worker = [&] {
        filelist::FileList list;
        for (std::size_t group; (group = next++) < groups.size();) {
            for (const std::size_t area : groups[group]) {
                sortArea(list, area, context, messages);
                const std::lock_guard guard(lock);
                context.out << '.';
                context.out.flush();
            }
        }
    };
    context.jobs.runAlongside(ops::JobKind::kReader, kSortWorkers, worker, messages);
}

}  // namespace quorbel::batch
