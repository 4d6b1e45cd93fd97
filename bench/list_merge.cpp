// Benchmark of the merge a save makes when its list was rewritten on disk,
// run by run_merge_bench.sh:
//   bench_list_merge ROOT AREA REPEATS
// Reads area AREA of the tree at ROOT (as made by generate_bbs.py) the way
// a pane does (with the directory merge), then merges three lists: the list
// as read, the pane's (every 50th description edited) and the disk's (sorted
// by name elsewhere, every 70th description changed, uploads added). Prints
// the best "read_seconds" and "merge_seconds" of REPEATS runs, their ratio,
// and what keeping the list as read costs against the file's size.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "bench_tree.hpp"
#include "core/area_loaders.hpp"
#include "core/config_reader.hpp"
#include "core/message_boxes.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/merge/list_merge.hpp"
#include "filelist/sort_entries.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/process/clock.hpp"

namespace {

using namespace quorbel;
using bench::Clock;
using bench::loadTree;
using bench::secondsSince;

// The list as another program leaves it: sorted by name, some descriptions
// changed, uploads added at the end.
std::string diskVersion(const filelist::FileList& read) {
    filelist::FileList disk = read;
    std::vector<filelist::FileEntry*> slots;
    for (std::size_t i = 0; i < disk.entries.size(); ++i) {
        filelist::FileEntry& entry = disk.entries[i];
        if (entry.isComment()) {
            continue;
        }
        if (i % 70 == 3) {
            entry.description = entry.description.str() + " (counted elsewhere)";
        }
        slots.push_back(&entry);
    }
    filelist::sortEntries(slots, filelist::kSortByName, true);
    std::string uploads;
    for (int i = 0; i < 100; ++i) {
        uploads += "UPLOAD" + std::to_string(i) + ".ZIP a new upload\r\n";
    }
    return filelist::fileListText(disk, uploads);
}

std::string paneVersion(filelist::FileList& pane) {
    for (std::size_t i = 0; i < pane.entries.size(); i += 50) {
        if (!pane.entries[i].isComment()) {
            pane.entries[i].description = pane.entries[i].description.str() + " (edited)";
        }
    }
    return filelist::fileListText(pane, pane.carriedOver);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bench_list_merge ROOT AREA REPEATS\n";
        return 2;
    }
    const std::string root = argv[1];
    const int area = std::stoi(argv[2]);
    const int repeats = std::max(1, std::stoi(argv[3]));
    AppConfig config;
    AreaTable areas;
    if (!loadTree(root, config, areas)) {
        return 1;
    }
    StreamMessages messages(std::cerr);
    filelist::FileList list;
    double readBest = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        filelist::readFileList(list, area, true, areas, config, messages);
        readBest = std::min(readBest, secondsSince(start));
    }
    const std::string disk = diskVersion(list);
    const std::string asRead = list.asRead;
    const std::string pane = paneVersion(list);

    double mergeBest = 1e9;
    filelist::ListMerge merged;
    const auto keepPane = [](const std::vector<ListConflict>&) {
        return ConflictChoice::kKeepPane;
    };
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        merged = filelist::mergeLists(asRead, pane, disk, config, keepPane);
        mergeBest = std::min(mergeBest, secondsSince(start));
    }
    std::cout << "entries " << list.count() << "\n"
              << "list_bytes " << asRead.size() << "\n"
              << "as_read_held_bytes " << list.asRead.capacity() << "\n"
              << "read_seconds " << readBest << "\n"
              << "merge_seconds " << mergeBest << "\n"
              << "merge_to_read " << mergeBest / readBest << "\n"
              << "pane_changes " << merged.paneChanges << "\n"
              << "conflicts " << merged.conflicts << "\n"
              << "disk_change " << filelist::diskChangeSummary(merged) << "\n"
              << "merged_bytes " << merged.text.size() << "\n";
    return 0;
}
