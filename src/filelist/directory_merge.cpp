#include "filelist/directory_merge.hpp"

#include <algorithm>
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

// The first entry of one name and which found file filled it.
struct NameSlot {
    std::int32_t index = 0;
    enum : std::uint8_t { kEmpty, kOtherCase, kSameCase } filledBy = kEmpty;
    std::uint64_t size = 0;
};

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
    std::unordered_map<std::string, NameSlot> firstByName;
    firstByName.reserve(list.entries.size());
    std::vector<std::int32_t> lookedUpAlone;
    for (std::int32_t i = 0; i < list.count(); ++i) {
        const FileEntry& entry = list.entries[static_cast<std::size_t>(i)];
        if (entry.isComment()) {
            continue;
        }
        const std::string_view name = fileNameOf(entry.name);
        if (platform::isAbsolutePath(name) || name.find_first_of("\\/") != std::string::npos) {
            lookedUpAlone.push_back(i);
        } else {
            firstByName.try_emplace(platform::foldedText(name), NameSlot{i});
        }
    }

    for (const platform::FoundFile& file : listing.files(area, config)) {
        const auto slot = firstByName.find(platform::foldedText(file.name));
        if (slot == firstByName.end()) {
            continue;
        }
        NameSlot& first = slot->second;
        FileEntry& entry = list.entries[static_cast<std::size_t>(first.index)];
        // Two files whose names differ only in case: the one spelt as the
        // list spells it wins.
        const bool sameCase = fileNameOf(entry.name) == file.name;
        if (first.filledBy == NameSlot::kSameCase ||
            (first.filledBy == NameSlot::kOtherCase && !sameCase)) {
            continue;
        }
        if (first.filledBy == NameSlot::kOtherCase) {
            list.totalBytes -= first.size;
        }
        fillFromFound(entry, file, config.American_date);
        list.totalBytes += file.size;
        first.filledBy = sameCase ? NameSlot::kSameCase : NameSlot::kOtherCase;
        first.size = file.size;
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
