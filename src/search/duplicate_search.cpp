#include "search/duplicate_search.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "filelist/directory_merge.hpp"
#include "filelist/file_entry.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/formatting.hpp"
#include "platform/files/directory_index.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"
#include "search/serial_messages.hpp"

namespace quorbel::search {

namespace {

// The key as it stands in the name: the final component up to its first
// blank, without the extension when extensions are ignored. Not folded.
std::string_view keyText(const filelist::FileEntry& entry, bool ignoreExtension) {
    std::string_view name = filelist::baseName(entry.name);
    name = name.substr(0, name.find(' '));
    if (ignoreExtension) {
        if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos) {
            name = name.substr(0, dot);
        }
    }
    return name;
}

// The first eight bytes of a folded key as one number that orders as the
// key does; most keys (8.3 names) fit whole, so most comparisons stop here.
std::uint64_t keyPrefix(std::string_view key) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix = (prefix << 8) |
                 (i < key.size() ? static_cast<unsigned char>(platform::foldCase(key[i])) : 0u);
    }
    return prefix;
}

// One entry's place in reading order (over all areas), and its key's
// prefix and length (up to 9, which stands for any longer key). Twelve
// bytes: a million entries sort in twelve megabytes.
struct OrderKey {
    std::uint32_t prefixHigh;
    std::uint32_t prefixLow;
    std::uint32_t place : 28;
    std::uint32_t shortLength : 4;

    std::uint64_t prefix() const { return (std::uint64_t{prefixHigh} << 32) | prefixLow; }
};

constexpr std::size_t kMaxPlaces = std::size_t{1} << 28;
constexpr std::uint32_t kLongKey = 9;

class DuplicateOrder {
  public:
    DuplicateOrder(CombinedEntries& combined, bool ignoreExtension)
        : combined_(combined), ignoreExtension_(ignoreExtension) {
        starts_.reserve(combined.size() + 1);
        std::size_t start = 0;
        for (const auto& part : combined) {
            starts_.push_back(start);
            start += part.size();
        }
        starts_.push_back(start);
        if (start > kMaxPlaces) {
            throw std::length_error("more file entries than the duplicate search can order");
        }
    }

    filelist::FileEntry& entry(const OrderKey& k) const {
        const std::size_t place = k.place;
        const auto part = static_cast<std::size_t>(
            std::upper_bound(starts_.begin(), starts_.end(), place) - starts_.begin() - 1);
        return combined_[part][place - starts_[part]];
    }

    int compareKeys(const OrderKey& a, const OrderKey& b) const {
        if (a.prefix() != b.prefix()) {
            return a.prefix() < b.prefix() ? -1 : 1;
        }
        if (a.shortLength < kLongKey && b.shortLength < kLongKey) {
            return a.shortLength == b.shortLength ? 0 : (a.shortLength < b.shortLength ? -1 : 1);
        }
        return platform::compareIgnoringCase(keyText(entry(a), ignoreExtension_),
                                             keyText(entry(b), ignoreExtension_));
    }

    // By key, then by name as the name sort compares it, then as read.
    bool before(const OrderKey& a, const OrderKey& b) const {
        if (const int order = compareKeys(a, b); order != 0) {
            return order < 0;
        }
        if (const int order = platform::compareIgnoringCase(filelist::baseName(entry(a).name),
                                                            filelist::baseName(entry(b).name));
            order != 0) {
            return order < 0;
        }
        return a.place < b.place;
    }

    std::vector<OrderKey> sortedKeys() const {
        std::vector<OrderKey> keys;
        keys.reserve(starts_.back());
        std::uint32_t place = 0;
        for (const auto& part : combined_) {
            for (const filelist::FileEntry& entry : part) {
                if (!entry.isComment()) {
                    const std::string_view key = keyText(entry, ignoreExtension_);
                    const std::uint64_t prefix = keyPrefix(key);
                    keys.push_back(
                        {static_cast<std::uint32_t>(prefix >> 32),
                         static_cast<std::uint32_t>(prefix), place,
                         static_cast<std::uint32_t>(std::min<std::size_t>(key.size(), kLongKey))});
                }
                ++place;
            }
        }
        std::sort(keys.begin(), keys.end(),
                  [this](const OrderKey& a, const OrderKey& b) { return before(a, b); });
        return keys;
    }

    // The positions of the runs of equal keys with two or more members.
    std::vector<std::pair<std::size_t, std::size_t>> duplicateRuns(
        const std::vector<OrderKey>& keys) const {
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (std::size_t start = 0; start < keys.size();) {
            std::size_t end = start + 1;
            while (end < keys.size() && compareKeys(keys[end], keys[start]) == 0) {
                ++end;
            }
            if (end - start > 1) {
                runs.emplace_back(start, end);
            }
            start = end;
        }
        return runs;
    }

    // Every member of the run is listed in one area: copies within one area
    // only, which the sysop may want left out.
    bool runInOneArea(const std::vector<OrderKey>& keys, std::size_t start, std::size_t end) const {
        const std::int32_t firstArea = entry(keys[start]).areaIndex;
        for (std::size_t k = start + 1; k < end; ++k) {
            if (entry(keys[k]).areaIndex != firstArea) {
                return false;
            }
        }
        return true;
    }

  private:
    CombinedEntries& combined_;
    bool ignoreExtension_;
    // Where each area's entries begin in reading order, and the end.
    std::vector<std::size_t> starts_;
};

// An area's file entries as read, without its comment lines.
std::vector<filelist::FileEntry> readAreaFiles(filelist::FileList& scratch, std::int32_t areaIndex,
                                               const AreaTable& areas, const AppConfig& config,
                                               MessageBoxes& messages) {
    filelist::readFileList(scratch, areaIndex, false, areas, config, messages);
    std::vector<filelist::FileEntry> files;
    files.reserve(static_cast<std::size_t>(
        std::count_if(scratch.entries.begin(), scratch.entries.end(),
                      [](const filelist::FileEntry& entry) { return !entry.isComment(); })));
    for (filelist::FileEntry& entry : scratch.entries) {
        if (!entry.isComment()) {
            entry.pattern.reset();
            files.push_back(std::move(entry));
        }
    }
    return files;
}

// Every area's file entries, read by two threads (the machines this runs on
// have two cores or more); a "." goes out for each area read.
CombinedEntries readAllAreas(BatchContext& context) {
    CombinedEntries combined(context.areas.size());
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    SerialMessages messages(context.messages, lock);
    const auto reader = [&] {
        filelist::FileList scratch;
        for (std::size_t index; (index = next++) < combined.size();) {
            combined[index] = readAreaFiles(scratch, static_cast<std::int32_t>(index),
                                            context.areas, context.config, messages);
            const std::lock_guard guard(lock);
            context.out << '.';
            context.out.flush();
        }
    };
    context.jobs.runAlongside(ops::JobKind::kReader, 2, reader, messages);
    return combined;
}

// The files of the areas' download directories: a name is looked at as it
// is written first; only when that fails is the directory listed (once per
// area) to find it without regard to case.
class AreaDirectories {
  public:
    AreaDirectories(const AreaTable& areas, const AppConfig& config)
        : areas_(areas), config_(config) {}

    std::optional<platform::FoundFile> find(std::int32_t areaIndex, const std::string& name) {
        Directory& directory = directories_[areaIndex];
        if (directory.host.empty()) {
            directory.host = platform::hostPath(
                areas_[static_cast<std::size_t>(areaIndex)].downloadDir, config_.DriveMap);
        }
        if (auto found = platform::findFile(platform::joinPath(directory.host, name))) {
            return found;
        }
        if (!directory.index) {
            directory.index.emplace(directory.host);
        }
        if (const auto actual = directory.index->resolve(name); actual && *actual != name) {
            return platform::findFile(platform::joinPath(directory.host, *actual));
        }
        return std::nullopt;
    }

  private:
    struct Directory {
        std::string host;
        std::optional<platform::DirectoryIndex> index;
    };
    const AreaTable& areas_;
    const AppConfig& config_;
    std::unordered_map<std::int32_t, Directory> directories_;
};

}  // namespace

DuplicateRules duplicateRules(const AppConfig& config) {
    return {config.DupIgnoreExtension, config.DupeIgnoreSameArea};
}

std::string nameKey(const filelist::FileEntry& entry, bool ignoreExtension) {
    return platform::foldedText(keyText(entry, ignoreExtension));
}

void combineAreas(CombinedEntries& combined, const std::vector<std::int32_t>& areaIndexes,
                  const AreaTable& areas, const AppConfig& config, MessageBoxes& messages) {
    filelist::FileList scratch;
    for (const std::int32_t areaIndex : areaIndexes) {
        combined.push_back(readAreaFiles(scratch, areaIndex, areas, config, messages));
    }
}

filelist::FileList keepDuplicates(CombinedEntries&& combined, const DuplicateRules& rules) {
    const DuplicateOrder order(combined, rules.ignoreExtension);
    const std::vector<OrderKey> keys = order.sortedKeys();
    filelist::FileList duplicates;
    for (const auto& [start, end] : order.duplicateRuns(keys)) {
        if (rules.ignoreSameArea && order.runInOneArea(keys, start, end)) {
            continue;
        }
        for (std::size_t k = start; k < end; ++k) {
            duplicates.entries.push_back(std::move(order.entry(keys[k])));
        }
    }
    combined.clear();
    return duplicates;
}

void addFileInformation(filelist::FileList& duplicates, const AreaTable& areas,
                        const AppConfig& config) {
    AreaDirectories directories(areas, config);
    for (filelist::FileEntry& entry : duplicates.entries) {
        const std::string name(filelist::fileNameOf(entry.name));
        const auto areaIndex = static_cast<std::size_t>(entry.areaIndex);
        std::optional<platform::FoundFile> found;
        if (platform::isAbsolutePath(name) || areaIndex >= areas.size()) {
            found = platform::findFile(platform::hostPath(name, config.DriveMap));
        } else {
            const std::string& downloadDir = areas[areaIndex].downloadDir;
            entry.name = platform::joinPath(downloadDir, entry.name);
            found = platform::hasSeparator(name)
                        ? platform::findFile(platform::hostPath(
                              platform::joinPath(downloadDir, name), config.DriveMap))
                        : directories.find(entry.areaIndex, name);
        }
        if (found) {
            filelist::fillFromFound(entry, *found, config.American_date);
        } else {
            filelist::setOffline(entry);
        }
    }
}

filelist::FileList findDuplicates(BatchContext& context) {
    context.out << "Reading File List(s)\n";
    context.out.flush();
    CombinedEntries combined = readAllAreas(context);
    context.out << "\nSorting Files\nIdentifying Dupes\n";
    filelist::FileList duplicates =
        keepDuplicates(std::move(combined), duplicateRules(context.config));
    context.out << "gettting file info\n";
    context.out.flush();
    addFileInformation(duplicates, context.areas, context.config);
    return duplicates;
}

}  // namespace quorbel::search
