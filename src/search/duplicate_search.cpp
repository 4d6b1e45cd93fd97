#include "search/duplicate_search.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "core/text/case_folding.hpp"
#include "core/text/line_encoding.hpp"
#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/file_entry.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/listed_area.hpp"
#include "platform/files/directory_index.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::search {

namespace {

// The key as it stands in the name: the final component up to its first
// blank, without the extension when extensions are ignored. Not folded.
std::string_view keyText(std::string_view name, bool ignoreExtension) {
    name = filelist::baseName(name);
    name = name.substr(0, name.find(' '));
    if (ignoreExtension) {
        if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos) {
            name = name.substr(0, dot);
        }
    }
    return name;
}

// The entries a search orders, a part per area read: a pane's records for
// the review screen, lean records for the batch listing. Each says what the
// order needs of an entry: its name, whether it is a file, its area, and
// how two names compare as the name sort compares them (filled out).
struct EntryParts {
    using Entry = filelist::FileEntry;
    CombinedEntries& parts;

    std::size_t count() const { return parts.size(); }
    std::size_t size(std::size_t part) const { return parts[part].size(); }
    Entry& at(std::size_t part, std::size_t index) const { return parts[part][index]; }
    static std::string_view nameOf(const Entry& entry) { return entry.name; }
    static bool isFile(const Entry& entry) { return !entry.isComment(); }
    std::int32_t areaOf(std::size_t, const Entry& entry) const { return entry.areaIndex; }
    static int compareNames(const Entry& a, const Entry& b) {
        return platform::compareIgnoringCase(filelist::baseName(a.name),
                                             filelist::baseName(b.name));
    }
};

struct ListedParts {
    using Entry = filelist::ListedEntry;
    AreaListings& parts;

    std::size_t count() const { return parts.size(); }
    std::size_t size(std::size_t part) const { return parts[part].area->entries.size(); }
    Entry& at(std::size_t part, std::size_t index) const {
        return parts[part].area->entries[index];
    }
    static std::string_view nameOf(const Entry& entry) { return entry.name; }
    static bool isFile(const Entry& entry) { return !entry.comment; }
    std::int32_t areaOf(std::size_t part, const Entry&) const { return parts[part].areaIndex; }
    // The names are not filled out: compared as if they were.
    static int compareNames(const Entry& a, const Entry& b) {
        return filelist::compareFilledNames(filelist::baseName(a.name), filelist::baseName(b.name));
    }
};

// The first eight bytes of a folded key as one number that orders as the
// key does; most keys (8.3 names) fit whole, so most comparisons stop here.
// A key with characters above 127 is folded by Unicode case folding first
// (text::foldedForSearch), as compareKeys compares it.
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

template <class Parts>
class DuplicateOrder {
  public:
    using Entry = typename Parts::Entry;

    DuplicateOrder(Parts parts, bool ignoreExtension)
        : parts_(parts), ignoreExtension_(ignoreExtension) {
        starts_.reserve(parts.count() + 1);
        std::size_t start = 0;
        for (std::size_t part = 0; part < parts.count(); ++part) {
            starts_.push_back(start);
            start += parts.size(part);
        }
        starts_.push_back(start);
        if (start > kMaxPlaces) {
            throw std::length_error("more file entries than the duplicate search can order");
        }
    }

    std::size_t partOf(const OrderKey& k) const {
        return static_cast<std::size_t>(
            std::upper_bound(starts_.begin(), starts_.end(), std::size_t{k.place}) -
            starts_.begin() - 1);
    }
    Entry& entry(const OrderKey& k) const {
        const std::size_t part = partOf(k);
        return parts_.at(part, k.place - starts_[part]);
    }
    std::int32_t areaOf(const OrderKey& k) const { return parts_.areaOf(partOf(k), entry(k)); }

    int compareKeys(const OrderKey& a, const OrderKey& b) const {
        if (a.prefix() != b.prefix()) {
            return a.prefix() < b.prefix() ? -1 : 1;
        }
        if (a.shortLength < kLongKey && b.shortLength < kLongKey) {
            return a.shortLength == b.shortLength ? 0 : (a.shortLength < b.shortLength ? -1 : 1);
        }
        return text::compareFolded(keyText(Parts::nameOf(entry(a)), ignoreExtension_),
                                   keyText(Parts::nameOf(entry(b)), ignoreExtension_));
    }

    // By key, then by name as the name sort compares it, then as read.
    bool before(const OrderKey& a, const OrderKey& b) const {
        if (const int order = compareKeys(a, b); order != 0) {
            return order < 0;
        }
        if (const int order = Parts::compareNames(entry(a), entry(b)); order != 0) {
            return order < 0;
        }
        return a.place < b.place;
    }

    std::vector<OrderKey> sortedKeys() const {
        std::vector<OrderKey> keys;
        keys.reserve(starts_.back());
        std::uint32_t place = 0;
        for (std::size_t part = 0; part < parts_.count(); ++part) {
            for (std::size_t index = 0; index < parts_.size(part); ++index, ++place) {
                const Entry& entry = parts_.at(part, index);
                if (Parts::isFile(entry)) {
                    std::string_view key = keyText(Parts::nameOf(entry), ignoreExtension_);
                    std::string folded;
                    if (text::hasHighBytes(key)) {
                        folded = text::foldedForSearch(key);
                        key = folded;
                    }
                    const std::uint64_t prefix = keyPrefix(key);
                    keys.push_back(
                        {static_cast<std::uint32_t>(prefix >> 32),
                         static_cast<std::uint32_t>(prefix), place,
                         static_cast<std::uint32_t>(std::min<std::size_t>(key.size(), kLongKey))});
                }
            }
        }
        std::sort(keys.begin(), keys.end(),
                  [this](const OrderKey& a, const OrderKey& b) { return before(a, b); });
        return keys;
    }

    // The runs of equal keys with two or more members, in order; with
    // `ignoreSameArea`, less the runs whose members are all in one area (a
    // run that reaches into two areas stays whole).
    std::vector<std::pair<std::size_t, std::size_t>> duplicateRuns(
        const std::vector<OrderKey>& keys, bool ignoreSameArea) const {
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (std::size_t start = 0; start < keys.size();) {
            std::size_t end = start + 1;
            while (end < keys.size() && compareKeys(keys[end], keys[start]) == 0) {
                ++end;
            }
            if (end - start > 1 && !(ignoreSameArea && runInOneArea(keys, start, end))) {
                runs.emplace_back(start, end);
            }
            start = end;
        }
        return runs;
    }

  private:
    // Every member of the run is listed in one area: copies within one area
    // only, which the sysop may want left out.
    bool runInOneArea(const std::vector<OrderKey>& keys, std::size_t start, std::size_t end) const {
        const std::int32_t firstArea = areaOf(keys[start]);
        for (std::size_t k = start + 1; k < end; ++k) {
            if (areaOf(keys[k]) != firstArea) {
                return false;
            }
        }
        return true;
    }

    Parts parts_;
    bool ignoreExtension_;
    // Where each part's entries begin in reading order, and the end.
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

// A duplicate of the batch listing as the review screen's entry: the name
// filled out, its description, offline until its file is looked at.
filelist::FileEntry duplicateEntry(const filelist::ListedEntry& listed, std::int32_t areaIndex) {
    filelist::FileEntry entry;
    filelist::assignFilledName(entry.name, listed.name);
    entry.description = listed.description;
    entry.areaIndex = areaIndex;
    filelist::setOffline(entry);
    return entry;
}

// The members of the duplicate runs in order, each made into the review
// screen's kind of entry by `entryOf(entry, areaIndex)`.
template <class Parts, class EntryOf>
filelist::FileList duplicatesOf(Parts parts, const DuplicateRules& rules, EntryOf entryOf) {
    const DuplicateOrder order(parts, rules.ignoreExtension);
    const std::vector<OrderKey> keys = order.sortedKeys();
    const auto runs = order.duplicateRuns(keys, rules.ignoreSameArea);
    filelist::FileList duplicates;
    // Room for them all at once: a board's duplicates are made while all of
    // its entries are held.
    std::size_t count = 0;
    for (const auto& [start, end] : runs) {
        count += end - start;
    }
    duplicates.entries.reserve(count);
    for (const auto& [start, end] : runs) {
        for (std::size_t k = start; k < end; ++k) {
            duplicates.entries.push_back(entryOf(order.entry(keys[k]), order.areaOf(keys[k])));
        }
    }
    return duplicates;
}

// The files of the areas' download directories: each directory is listed
// once, and a name it does not hold is offline without a look of its own
// (on a board of many duplicates, most are). A directory that lists nothing
// (it may let a file be looked at yet not be read) has each name looked at.
class AreaDirectories {
  public:
    AreaDirectories(const AreaTable& areas, const AppConfig& config)
        : areas_(areas), config_(config) {}

    std::optional<platform::FoundFile> find(std::int32_t areaIndex, const std::string& name) {
        const platform::DirectoryIndex& index = indexOf(areaIndex);
        if (index.empty()) {
            return platform::findFile(platform::joinPath(index.directory(), name));
        }
        if (const auto actual = index.resolve(name)) {
            return platform::findFile(platform::joinPath(index.directory(), *actual));
        }
        return std::nullopt;
    }

  private:
    const platform::DirectoryIndex& indexOf(std::int32_t areaIndex) {
        auto found = indexes_.find(areaIndex);
        if (found == indexes_.end()) {
            found = indexes_
                        .try_emplace(areaIndex,
                                     platform::hostPath(
                                         areas_[static_cast<std::size_t>(areaIndex)].downloadDir,
                                         config_.DriveMap))
                        .first;
        }
        return found->second;
    }

    const AreaTable& areas_;
    const AppConfig& config_;
    std::unordered_map<std::int32_t, platform::DirectoryIndex> indexes_;
};

}  // namespace

DuplicateRules duplicateRules(const AppConfig& config) {
    return {config.DupIgnoreExtension, config.DupeIgnoreSameArea};
}

std::string nameKey(const filelist::FileEntry& entry, bool ignoreExtension) {
    return text::foldedForSearch(keyText(entry.name, ignoreExtension));
}

bool combineAreas(CombinedEntries& combined, const std::vector<std::int32_t>& areaIndexes,
                  const AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                  const ReadingGoesOn& goesOn) {
    filelist::FileList scratch;
    for (const std::int32_t areaIndex : areaIndexes) {
        if (goesOn && !goesOn(combined.size(), areaIndex)) {
            return false;
        }
        combined.push_back(readAreaFiles(scratch, areaIndex, areas, config, messages));
    }
    return true;
}

bool readAreaListings(AreaListings& listed, const std::vector<std::int32_t>& areaIndexes,
                      const AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                      ops::BackgroundJobs& jobs, const ReadingGoesOn& goesOn) {
    listed.clear();
    listed.resize(areaIndexes.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> read{0};
    std::atomic<bool> stopped{false};
    const std::thread::id caller = std::this_thread::get_id();
    const auto reader = [&] {
        const bool asks = goesOn && std::this_thread::get_id() == caller;
        for (std::size_t slot; !stopped && (slot = next++) < listed.size();) {
            if (asks && !goesOn(read, areaIndexes[slot])) {
                stopped = true;
                return;
            }
            listed[slot].areaIndex = areaIndexes[slot];
            listed[slot].area = std::make_unique<filelist::ListedArea>();
            filelist::readListedArea(*listed[slot].area, areaIndexes[slot], areas, config, messages,
                                     false);
            ++read;
        }
    };
    jobs.runAlongside(ops::JobKind::kReader, 2, reader, messages);
    return !stopped;
}

filelist::FileList keepDuplicates(CombinedEntries&& combined, const DuplicateRules& rules) {
    filelist::FileList duplicates =
        duplicatesOf(EntryParts{combined}, rules,
                     [](filelist::FileEntry& entry, std::int32_t) { return std::move(entry); });
    combined.clear();
    return duplicates;
}

filelist::FileList keepListedDuplicates(AreaListings&& listed, const DuplicateRules& rules) {
    filelist::FileList duplicates = duplicatesOf(ListedParts{listed}, rules, duplicateEntry);
    listed.clear();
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

}  // namespace quorbel::search
