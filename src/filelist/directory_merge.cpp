/*
 * Fills a file list's entries with details of the files in an area's download directory.
 * DirectoryListing reads the directory at most once. It caches the full FoundFile records and a
 * list of names sorted without regard to case, which wildcard matching scans from the pattern's
 * fixed prefix. mergeDirectory builds a DirectoryMatch, a linear-probing hash table over the
 * listed files keyed by case-blind name. Each plain entry name is taken from it at most once, and
 * names that carry a path are looked up one by one afterwards. Each file found sets its entry's
 * date, size and status and adds its size to the list's total.
 */
#include "filelist/directory_merge.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "filelist/entry_texts.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

namespace {

// sort and lower_bound must use this same ordering, or the binary search in matching would miss
// names.
bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return platform::compareIgnoringCase(a, b) < 0;
}

// Names hashed without regard to case, as the directory is searched: an
// entry's name is looked up as it stands, without a folded copy. Eight
// bytes at a time, each with bit 5 set: that folds A-Z to a-z (and a few
// other pairs together, which only costs a comparison).
std::uint64_t foldedHash(std::string_view text) {
    constexpr std::uint64_t kFold = 0x2020202020202020ull;
    // The length seeds the hash, so names whose padded last words agree still hash apart.
    std::uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
    const auto mix = [&](std::uint64_t word) {
        hash = (hash ^ (word | kFold)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    };
    for (; text.size() >= sizeof(std::uint64_t); text.remove_prefix(sizeof(std::uint64_t))) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data(), sizeof word);
        mix(word);
    }
    // Example: a tail "ab" loops from the end: 'b' gives 0x62, then 0x6261 after 'a'.
    if (!text.empty()) {
        // The last few bytes, little end first as a whole word would load.
        std::uint64_t word = 0;
        for (std::size_t i = text.size(); i-- > 0;) {
            word = (word << 8) | static_cast<unsigned char>(text[i]);
        }
        mix(word);
    }
    return hash;
}

}  // namespace

const std::vector<platform::FoundFile>& DirectoryListing::files(const AreaRecord& area,
                                                                const AppConfig& config) {
    // The directory is read once. Later calls return the cached records even if the directory has
    // changed since.
    if (!listed_) {
        files_ = platform::findFiles(platform::hostPath(area.downloadDir, config.DriveMap));
        listed_ = true;
    }
    return files_;
}

void DirectoryListing::listNames(const AreaRecord& area, const AppConfig& config) {
    namesListed_ = true;
    // If the full records were never read, only names are listed. matching then fetches each
    // match's details by itself.
    if (!listed_) {
        directory_ = platform::hostPath(area.downloadDir, config.DriveMap);
        names_ = platform::findFileNames(directory_);
        std::sort(names_.begin(), names_.end(), lessIgnoringCase);
        return;
    }
    // The directory is listed already: its names, and each one's details
    // without another look at the file.
    std::vector<std::uint32_t> order(files_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return lessIgnoringCase(files_[a].name, files_[b].name);
    });
    for (const std::uint32_t file : order) {
        names_.push_back(files_[file].name);
    }
    // listedFiles_[k] is the index in files_ of names_[k].
    listedFiles_ = std::move(order);
}

std::vector<platform::FoundFile> DirectoryListing::matching(std::string_view pattern,
                                                            const AreaRecord& area,
                                                            const AppConfig& config) {
    if (!namesListed_) {
        listNames(area, config);
    }
    // Only names that can match are tried: the sorted names that begin with
    // what the matcher needs them to begin with.
    const std::string_view prefix = platform::wildcardFixedPrefix(pattern);
    std::vector<platform::FoundFile> found;
    // names_ is sorted by lessIgnoringCase, so every name starting with the prefix comes from
    // lower_bound onward. The scan ends at the first name that does not.
    for (auto it = std::lower_bound(names_.begin(), names_.end(), prefix, lessIgnoringCase);
         it != names_.end() && platform::startsWithIgnoringCase(*it, prefix); ++it) {
        if (!platform::wildcardMatch(pattern, *it)) {
            continue;
        }
        if (!listedFiles_.empty()) {
            found.push_back(files_[listedFiles_[static_cast<std::size_t>(it - names_.begin())]]);
        } else if (auto file = platform::findFile(platform::joinPath(directory_, *it))) {
            found.push_back(std::move(*file));
        }
    }
    return found;
}

std::string foundDateText(const platform::FoundFile& found, bool americanDate) {
    // When the last-write date is zero above its low nine bits, the creation date is shown
    // instead.
    const platform::PackedDate date =
        (found.lastWriteDate >> 9) == 0 ? found.creationDate : found.lastWriteDate;
    return formatFileDate(date, americanDate);
}

void fillFromFound(FileEntry& entry, const platform::FoundFile& found, bool americanDate) {
    entry.dateText = foundDateText(found, americanDate);
    entry.sizeText = formatFileSize(found.size);
    entry.status = found.readOnly ? kReadOnly : kPresent;
}

DirectoryMatch::DirectoryMatch(const std::vector<platform::FoundFile>& files) : files_(files) {
    // The room is a power of two, so a mask replaces a modulo. It is at least twice the file
    // count, so probing always reaches an empty slot. Example: 5 files give 8, which is under 10,
    // so 16.
    std::size_t room = 8;
    while (room < 2 * files.size()) {
        room *= 2;
    }
    slots_.resize(room);
    for (std::uint32_t i = 0; i < files.size(); ++i) {
        const std::uint64_t hash = foldedHash(files[i].name);
        Slot& slot = slotFor(files[i].name, hash);
        // Slots store the file index plus one, so 0 marks an empty slot.
        if (slot.file == 0) {
            slot = Slot{hash, i + 1, false};
        } else {
            // A name equal to an earlier one without regard to case keeps the earlier slot, and is
            // recorded as a pair: earlier index, this index.
            others_.emplace_back(slot.file - 1, i);
        }
    }
}

DirectoryMatch::Slot& DirectoryMatch::slotFor(std::string_view name, std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;
    // Linear probing; the stored hash is checked before the slower case-blind name comparison.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.file == 0 ||
            (slot.hash == hash && platform::equalsIgnoringCase(files_[slot.file - 1].name, name))) {
            return slot;
        }
    }
}

const platform::FoundFile* DirectoryMatch::take(std::string_view name) {
    Slot& slot = slotFor(name, foldedHash(name));
    // A slot is handed out once. A second entry naming the same file without regard to case gets
    // nothing.
    if (slot.file == 0 || slot.taken) {
        return nullptr;
    }
    slot.taken = true;
    const std::uint32_t first = slot.file - 1;
    // Of two files whose names differ only in case, the one spelt as the
    // list spells it; else the first the directory lists.
    for (const auto& [group, other] : others_) {
        // An exact byte comparison: only the spelling the list uses picks a file other than the
        // first.
        if (group == first && files_[other].name == name) {
            return &files_[other];
        }
    }
    return &files_[first];
}

bool needsOwnLookup(std::string_view name) {
    return platform::isAbsolutePath(name) || platform::hasSeparator(name);
}

std::optional<platform::FoundFile> findListedFile(std::string_view name, const AreaRecord& area,
                                                  const AppConfig& config) {
    // An absolute name is mapped as it stands; a relative one is taken under the area's download
    // directory.
    const std::string path =
        platform::isAbsolutePath(name)
            ? platform::hostPath(name, config.DriveMap)
            : platform::hostPath(platform::joinPath(area.downloadDir, name), config.DriveMap);
    return platform::findFile(path);
}

void mergeDirectory(FileList& list, const AreaRecord& area, const AppConfig& config,
                    DirectoryListing& listing) {
    // The table refers to the listing's cached records, which stay in place for as long as the
    // listing does.
    DirectoryMatch directory(listing.files(area, config));
    const auto fill = [&](FileEntry& entry, const platform::FoundFile& file) {
        fillFromFound(entry, file, config.American_date);
        list.totalBytes += file.size;
    };
    // Entries whose names carry a path skip the table, which holds only the download directory's
    // own names, and are looked up after the loop.
    std::vector<std::size_t> lookedUpAlone;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        FileEntry& entry = list.entries[i];
        if (entry.isComment()) {
            continue;
        }
        const std::string_view name = fileNameOf(entry.name);
        if (needsOwnLookup(name)) {
            lookedUpAlone.push_back(i);
        } else if (const platform::FoundFile* file = directory.take(name)) {
            fill(entry, *file);
        }
    }
    // Each of these entries costs its own look at the file system.
    for (const std::size_t index : lookedUpAlone) {
        FileEntry& entry = list.entries[index];
        if (const auto file = findListedFile(fileNameOf(entry.name), area, config)) {
            fill(entry, *file);
        }
    }
}

}  // namespace quorbel::filelist
