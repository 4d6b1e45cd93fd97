#include "search/duplicate_search.hpp"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "filelist/directory_merge.hpp"
#include "filelist/file_entry.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/formatting.hpp"
#include "platform/file_system.hpp"
#include "platform/host_path.hpp"
#include "platform/path_text.hpp"

namespace quorbel::search {

namespace {

constexpr std::size_t kCombinedFloor = 5000;

char fold(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string folded(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), fold);
    return result;
}

// One entry's place in the order: its key, then (for equal keys) its name as
// the name sort compares it, then where it stood.
struct OrderKey {
    std::string key;
    std::int32_t index;
};

int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned char>(fold(a[i]));
        const auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<OrderKey> orderKeys(const filelist::FileList& list, bool ignoreExtension) {
    std::vector<OrderKey> keys;
    keys.reserve(list.entries.size());
    for (std::int32_t i = 0; i < list.count(); ++i) {
        const filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(i)];
        if (!entry.isComment()) {
            keys.push_back({nameKey(entry, ignoreExtension), i});
        }
    }
    const auto nameOf = [&list](const OrderKey& k) {
        return filelist::baseName(list.entries[static_cast<std::size_t>(k.index)].name);
    };
    std::sort(keys.begin(), keys.end(), [&nameOf](const OrderKey& a, const OrderKey& b) {
        if (const int order = a.key.compare(b.key); order != 0) {
            return order < 0;
        }
        if (const int order = compareFolded(nameOf(a), nameOf(b)); order != 0) {
            return order < 0;
        }
        return a.index < b.index;
    });
    return keys;
}

// The positions in `keys` of the runs of equal keys with two or more members.
std::vector<std::pair<std::size_t, std::size_t>> duplicateRuns(const std::vector<OrderKey>& keys) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t start = 0; start < keys.size();) {
        std::size_t end = start + 1;
        while (end < keys.size() && keys[end].key == keys[start].key) {
            ++end;
        }
        if (end - start > 1) {
            runs.emplace_back(start, end);
        }
        start = end;
    }
    return runs;
}

bool runSharesFirstArea(const filelist::FileList& list, const std::vector<OrderKey>& keys,
                        std::size_t start, std::size_t end) {
    const std::int32_t firstArea =
        list.entries[static_cast<std::size_t>(keys[start].index)].areaIndex;
    for (std::size_t k = start + 1; k < end; ++k) {
        if (list.entries[static_cast<std::size_t>(keys[k].index)].areaIndex == firstArea) {
            return true;
        }
    }
    return false;
}

}  // namespace

DuplicateRules duplicateRules(const AppConfig& config) {
    return {config.DupIgnoreExtension, config.DupeIgnoreSameArea};
}

std::string nameKey(const filelist::FileEntry& entry, bool ignoreExtension) {
    std::string_view name = filelist::baseName(entry.name);
    name = name.substr(0, name.find(' '));
    if (ignoreExtension) {
        if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos) {
            name = name.substr(0, dot);
        }
    }
    return folded(name);
}

void combineAreas(filelist::FileList& combined, const std::vector<std::int32_t>& areaIndexes,
                  const AreaTable& areas, const AppConfig& config, MessageBoxes& messages) {
    combined.entries.reserve(std::max(combined.entries.size(), kCombinedFloor));
    filelist::FileList scratch;
    for (const std::int32_t areaIndex : areaIndexes) {
        filelist::readFileList(scratch, areaIndex, false, areas, config, messages);
        for (filelist::FileEntry& entry : scratch.entries) {
            entry.pattern.reset();
            combined.entries.push_back(std::move(entry));
        }
    }
}

void keepDuplicates(filelist::FileList& combined, const DuplicateRules& rules) {
    const std::vector<OrderKey> keys = orderKeys(combined, rules.ignoreExtension);
    std::vector<filelist::FileEntry> kept;
    for (const auto& [start, end] : duplicateRuns(keys)) {
        if (rules.ignoreSameArea && runSharesFirstArea(combined, keys, start, end)) {
            continue;
        }
        for (std::size_t k = start; k < end; ++k) {
            kept.push_back(std::move(combined.entries[static_cast<std::size_t>(keys[k].index)]));
        }
    }
    combined.entries = std::move(kept);
    combined.marks.clear();
}

void addFileInformation(filelist::FileList& duplicates, const AreaTable& areas,
                        const AppConfig& config) {
    for (filelist::FileEntry& entry : duplicates.entries) {
        const auto areaIndex = static_cast<std::size_t>(entry.areaIndex);
        if (!platform::isAbsolutePath(entry.name) && areaIndex < areas.size()) {
            entry.name = platform::joinPath(areas[areaIndex].downloadDir, entry.name);
        }
        const std::string path =
            platform::hostPath(filelist::fileNameOf(entry.name), config.DriveMap);
        if (const auto found = platform::findFile(path)) {
            filelist::fillFromFound(entry, *found, config.American_date);
        } else {
            filelist::setOffline(entry);
        }
    }
}

filelist::FileList findDuplicates(BatchContext& context) {
    filelist::FileList duplicates;
    context.out << "Reading File List(s)\n";
    context.out.flush();
    for (std::size_t index = 0; index < context.areas.size(); ++index) {
        combineAreas(duplicates, {static_cast<std::int32_t>(index)}, context.areas, context.config,
                     context.messages);
        context.out << '.';
        context.out.flush();
    }
    context.out << "\nSorting Files\nIdentifying Dupes\n";
    keepDuplicates(duplicates, duplicateRules(context.config));
    context.out << "gettting file info\n";
    context.out.flush();
    addFileInformation(duplicates, context.areas, context.config);
    return duplicates;
}

}  // namespace quorbel::search
