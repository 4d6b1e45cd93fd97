// Benchmarks of the file lists, run by run_filelist_bench.sh against their
// shell baselines:
//   bench_filelist read ROOT AREA REPEATS   reading with the directory merge
//   bench_filelist save ROOT AREA REPEATS   saving the list read from AREA
//   bench_filelist sort NAMES REPEATS       sorting a list of the names by name
// ROOT holds a quorbel.cfg (as made by generate_bbs.py). Each prints
// "seconds <best>" lines and what it measured.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_tree.hpp"
#include "core/area_loaders.hpp"
#include "core/config_reader.hpp"
#include "core/message_boxes.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/list_paths.hpp"
#include "filelist/sort_entries.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/process/clock.hpp"

namespace {

using namespace quorbel;
using bench::Clock;
using bench::loadTree;
using bench::secondsSince;

// A field of /proc/self/status in kilobytes.
long statusKilobytes(const std::string& field) {
    // Scans /proc/self/status line by line and returns the number after the first line that starts
    // with FIELD and a colon. The colon keeps a field from matching a longer field that begins
    // with the same letters. If the file cannot be opened or the field is absent, the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            // std::stol skips the leading blanks and stops at the " kB" unit, so only the number
            // is returned. It throws if no digit follows the colon.
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

// Reads the area's list REPEATS times into one FileList and keeps the fastest read. Memory and
// size figures are printed once, after the first read.
int benchRead(const std::string& root, int area, int repeats) {
    AppConfig config;
    AreaTable areas;
    if (!loadTree(root, config, areas)) {
        return 1;
    }
    StreamMessages messages(std::cerr);
    filelist::FileList list;
    // The RSS taken after the tree is loaded is the baseline, so per-entry figures count only what
    // reading the list adds. For example, a VmHWM of 50000 kB against a 10000 kB baseline over
    // 20000 entries gives 40000*1024/20000 = 2048 bytes per entry.
    const long before = statusKilobytes("VmRSS");
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        filelist::readFileList(list, area, true, areas, config, messages);
        best = std::min(best, secondsSince(start));
        if (i == 0) {
            const long peak = statusKilobytes("VmHWM");
            const long held = statusKilobytes("VmRSS");
            std::error_code error;
            // With an error_code, file_size returns the largest uintmax_t on failure rather than
            // throwing, so listBytes becomes huge and peak_per_list_byte comes out near zero.
            const auto listBytes = static_cast<double>(std::filesystem::file_size(
                filelist::listHostPath(areas[static_cast<std::size_t>(area)], config), error));
            // The divisions are done in double, so an empty list prints inf or nan rather than
            // stopping the program.
            std::cout << "entries " << list.count() << "\n"
                      << "peak_bytes_per_entry " << (peak - before) * 1024.0 / list.count() << "\n"
                      << "held_bytes_per_entry " << (held - before) * 1024.0 / list.count() << "\n"
                      << "list_bytes " << listBytes << "\n"
                      << "peak_per_list_byte " << (peak - before) * 1024.0 / listBytes << "\n";
        }
    }
    std::cout << "seconds " << best << "\n";
    return 0;
}

// Reads the list once, untimed, and then times only the saves.
int benchSave(const std::string& root, int area, int repeats) {
    AppConfig config;
    AreaTable areas;
    if (!loadTree(root, config, areas)) {
        return 1;
    }
    StreamMessages messages(std::cerr);
    filelist::FileList list;
    filelist::readFileList(list, area, true, areas, config, messages);
    auto start = Clock::now();
    // The first save is printed on its own and kept out of the best of the repeated saves. Save
    // results are discarded, so a failed save still prints a time.
    static_cast<void>(filelist::saveFileList(list, areas, config, messages));  // timed only
    std::cout << "first_save_seconds " << secondsSince(start) << "\n";
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        start = Clock::now();
        static_cast<void>(filelist::saveFileList(list, areas, config, messages));
        best = std::min(best, secondsSince(start));
    }
    std::cout << "seconds " << best << "\n";
    return 0;
}

// Each line of NAMES becomes one entry. If the file is missing, the benchmark prints "entries 0".
int benchSort(const std::string& namesPath, int repeats) {
    std::ifstream in(namesPath);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        names.push_back(line);
    }
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        // The entries are rebuilt on every repeat so that each sort starts from the file's order.
        // Only sortEntries is timed. The vector is sized once and never grows, which keeps the
        // pointers in slots valid.
        std::vector<filelist::FileEntry> entries(names.size());
        std::vector<filelist::FileEntry*> slots;
        slots.reserve(names.size());
        for (std::size_t k = 0; k < names.size(); ++k) {
            entries[k].name = filelist::fillName(names[k]);
            entries[k].dateText = filelist::kOfflineDateText;
            entries[k].sizeText = filelist::kOfflineSizeText;
            entries[k].description = "A description long enough to live on the heap";
            slots.push_back(&entries[k]);
        }
        const auto start = Clock::now();
        filelist::sortEntries(slots, filelist::kSortByName, true);
        best = std::min(best, secondsSince(start));
    }
    std::cout << "entries " << names.size() << "\nseconds " << best << "\n";
    return 0;
}

}  // namespace

// The mode is picked by the exact argument count together with the first word. std::stoi throws on
// a non-numeric AREA or REPEATS.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "read") {
        return benchRead(args[1], std::stoi(args[2]), std::stoi(args[3]));
    }
    if (args.size() == 4 && args[0] == "save") {
        return benchSave(args[1], std::stoi(args[2]), std::stoi(args[3]));
    }
    if (args.size() == 3 && args[0] == "sort") {
        return benchSort(args[1], std::stoi(args[2]));
    }
    // Any other argument shape prints the usage and exits with 2, which sets it apart from the 1
    // returned when a tree cannot be loaded.
    std::cerr << "usage: bench_filelist read|save ROOT AREA REPEATS | sort NAMES REPEATS\n";
    return 2;
}
