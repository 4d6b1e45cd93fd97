#include "filelist/directory_merge.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "filelist/formatting.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

namespace {

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return platform::compareIgnoringCase(a, b) < 0;
}

// Names hashed and compared without regard to case, as the directory is
// searched: an entry's name is looked up as it stands, without a folded copy.
struct FoldedHash {
    // Eight bytes at a time, each with bit 5 set: that folds A-Z to a-z (and
    // a few other pairs together, which only costs a comparison).
    std::size_t operator()(std::string_view text) const noexcept {
        constexpr std::uint64_t kFold = 0x2020202020202020ull;
        std::uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
        while (!text.empty()) {
            std::uint64_t word = 0;
            const std::size_t part = std::min<std::size_t>(text.size(), sizeof word);
            std::memcpy(&word, text.data(), part);
            hash = (hash ^ (word | kFold)) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
            text.remove_prefix(part);
        }
        return static_cast<std::size_t>(hash);
    }
};

struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return platform::equalsIgnoringCase(a, b);
    }
};

// The directory's files of one name (without regard to case), in directory
// order; only the first entry of that name takes one of them.
struct SameNameFiles {
    std::uint32_t first = 0;
    std::vector<std::uint32_t> others;  // names that differ from the first in case
    bool taken = false;
};

using FilesByName = std::unordered_map<std::string_view, SameNameFiles, FoldedHash, FoldedEqual>;

FilesByName filesByName(const std::vector<platform::FoundFile>& files) {
    FilesByName byName;
    byName.reserve(files.size());
    for (std::uint32_t i = 0; i < files.size(); ++i) {
        auto [slot, added] = byName.try_emplace(files[i].name, SameNameFiles{i, {}, false});
        if (!added) {
            slot->second.others.push_back(i);
        }
    }
    return byName;
}

// Of two files whose names differ only in case, the one spelt as the list
// spells it; else the first the directory lists.
const platform::FoundFile& bestMatch(const SameNameFiles& group, std::string_view name,
                                     const std::vector<platform::FoundFile>& files) {
    for (const std::uint32_t other : group.others) {
        if (files[other].name == name) {
            return files[other];
        }
    }
    return files[group.first];
}

}  // namespace

const std::vector<platform::FoundFile>& DirectoryListing::files(const AreaRecord& area,
                                                                const AppConfig& config) {
    if (!listed_) {
        files_ = platform::findFiles(platform::hostPath(area.downloadDir, config.DriveMap));
        listed_ = true;
    }
    return files_;
}

std::vector<platform::FoundFile> DirectoryListing::matching(std::string_view pattern,
                                                            const AreaRecord& area,
                                                            const AppConfig& config) {
    if (!namesListed_) {
        directory_ = platform::hostPath(area.downloadDir, config.DriveMap);
        names_ = platform::findFileNames(directory_);
        std::sort(names_.begin(), names_.end(), lessIgnoringCase);
        namesListed_ = true;
    }
    // Only names that can match are tried: the sorted names that begin with
    // what the matcher needs them to begin with.
    const std::string_view prefix = platform::wildcardFixedPrefix(pattern);
    std::vector<platform::FoundFile> found;
    for (auto it = std::lower_bound(names_.begin(), names_.end(), prefix, lessIgnoringCase);
         it != names_.end() && platform::startsWithIgnoringCase(*it, prefix); ++it) {
        if (platform::wildcardMatch(pattern, *it)) {
            if (auto file = platform::findFile(platform::joinPath(directory_, *it))) {
                found.push_back(std::move(*file));
            }
        }
    }
    return found;
}

void fillFromFound(FileEntry& entry, const platform::FoundFile& found, bool americanDate) {
    const platform::PackedDate date =
        (found.lastWriteDate >> 9) == 0 ? found.creationDate : found.lastWriteDate;
    entry.dateText = formatFileDate(date, americanDate);
    entry.sizeText = formatFileSize(found.size);
    entry.status = found.readOnly ? kReadOnly : kPresent;
}

void mergeDirectory(FileList& list, const AreaRecord& area, const AppConfig& config,
                    DirectoryListing& listing) {
    const std::vector<platform::FoundFile>& files = listing.files(area, config);
    FilesByName byName = filesByName(files);
    std::vector<std::int32_t> lookedUpAlone;
    for (std::int32_t i = 0; i < list.count(); ++i) {
        FileEntry& entry = list.entries[static_cast<std::size_t>(i)];
        if (entry.isComment()) {
            continue;
        }
        const std::string_view name = fileNameOf(entry.name);
        if (platform::isAbsolutePath(name) || platform::hasSeparator(name)) {
            lookedUpAlone.push_back(i);
            continue;
        }
        const auto group = byName.find(name);
        if (group == byName.end() || group->second.taken) {
            continue;
        }
        group->second.taken = true;
        const platform::FoundFile& file = bestMatch(group->second, name, files);
        fillFromFound(entry, file, config.American_date);
        list.totalBytes += file.size;
    }

    for (const std::int32_t index : lookedUpAlone) {
        FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
        const std::string_view name = fileNameOf(entry.name);
        const std::string path =
            platform::isAbsolutePath(name)
                ? platform::hostPath(name, config.DriveMap)
                : platform::hostPath(platform::joinPath(area.downloadDir, name), config.DriveMap);
        if (const auto file = platform::findFile(path)) {
            fillFromFound(entry, *file, config.American_date);
            list.totalBytes += file->size;
        }
    }
}

}  // namespace quorbel::filelist
