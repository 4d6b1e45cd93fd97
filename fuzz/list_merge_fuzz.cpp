// The merge of a save over a list rewritten on disk: any three texts (the
// list as read, the pane's, the disk's; parted by 0xFF bytes) merge without
// a crash either way a conflict is settled, and the merge finds no change
// and no conflict where there is none: a pane unchanged since the read has
// no changes, a disk unchanged has none, and a pane and a disk that agree
// have no conflict.
#include <cstdint>
#include <string_view>
#include <vector>

#include "filelist/merge/list_merge.hpp"
#include "fuzz_check.hpp"

namespace {

using quorbel::ConflictChoice;
using quorbel::ListConflict;
using quorbel::filelist::ListMerge;
using quorbel::filelist::mergeLists;

ListMerge merge(std::string_view base, std::string_view pane, std::string_view disk,
                const quorbel::AppConfig& config, ConflictChoice choice) {
    return mergeLists(base, pane, disk, config,
                      [choice](const std::vector<ListConflict>&) { return choice; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        const auto cut = input.find('\xff');
        part = input.substr(0, cut);
        input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + 1);
    }
    const std::string_view base = parts[0];
    const std::string_view pane = parts[1];
    const std::string_view disk = parts[2];
    quorbel::AppConfig config;
    config.ExtendedDesc = '+';

    for (const ConflictChoice choice : {ConflictChoice::kKeepPane, ConflictChoice::kKeepDisk}) {
        const ListMerge merged = merge(base, pane, disk, config, choice);
        quorbel::fuzz::check(!merged.stopped, "a settled merge gives a list");
    }
    const ListMerge paneUnchanged = merge(base, base, disk, config, ConflictChoice::kStop);
    quorbel::fuzz::check(paneUnchanged.conflicts == 0 && paneUnchanged.paneChanges == 0,
                         "a pane unchanged since the read changes nothing");
    const ListMerge diskUnchanged = merge(base, pane, base, config, ConflictChoice::kStop);
    quorbel::fuzz::check(diskUnchanged.conflicts == 0 && !diskUnchanged.diskReordered &&
                             diskUnchanged.diskAdded == 0 && diskUnchanged.diskRemoved == 0 &&
                             diskUnchanged.diskChanged == 0,
                         "a disk unchanged since the read changes nothing");
    const ListMerge agreeing = merge(base, pane, pane, config, ConflictChoice::kStop);
    quorbel::fuzz::check(agreeing.conflicts == 0, "a pane and a disk that agree do not conflict");
    return 0;
}
