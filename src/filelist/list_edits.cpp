/*
 * Edits a FileList in place and keeps its marks, a vector of entry indices, pointing at the same
 * entries by shifting each index past the edit. Removing the last member of a wildcard group turns
 * it back into an offline entry named by its pattern instead of erasing it. Inserting looks the
 * named file up through the area's host path and adds its size to the list's total and total text.
 * entryDisplayText and deleteEntryFile only read the list. Every function checks the index first
 * and does nothing, or returns empty text or kNo, when it is out of range.
 */
#include "filelist/list_edits.hpp"

#include <algorithm>

#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

namespace {

// An index is usable only in the range from 0 to count minus 1.
bool validIndex(const FileList& list, std::int32_t index) {
    return index >= 0 && index < list.count();
}

// Case-insensitive prefix test, so "comments.txt" and "Comments" both count.
bool beginsWithComments(std::string_view name) {
    constexpr std::string_view kComments = "COMMENTS";
    return name.size() >= kComments.size() &&
           platform::equalsIgnoringCase(name.substr(0, kComments.size()), kComments);
}

}  // namespace

void removeEntry(FileList& list, std::int32_t index) {
    if (!validIndex(list, index)) {
        return;
    }
    FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
    if (entry.pattern) {
        const std::string* pattern = entry.pattern.get();
        // Group members share one pattern object, so counting matching pointers gives the group's
        // size.
        const auto members = std::count_if(
            list.entries.begin(), list.entries.end(),
            [pattern](const FileEntry& other) { return other.pattern.get() == pattern; });
        // With one member left, the entry is kept and its marks stay as they are.
        if (members == 1) {
            entry.name = fillName(*entry.pattern);
            entry.pattern.reset();
            setOffline(entry);
            return;
        }
    }
    list.entries.erase(list.entries.begin() + index);
    // The removed entry's mark goes and later marks shift down one, so marks {2,5} with index 2
    // removed become {4}.
    std::erase(list.marks, index);
    for (std::int32_t& mark : list.marks) {
        if (mark > index) {
            --mark;
        }
    }
}

void moveEntry(FileList& list, std::int32_t from, std::int32_t before) {
    // Moving onto itself or to just after itself would leave the order unchanged, so nothing is
    // done.
    if (!validIndex(list, from) || before < 0 || before > list.count() || from == before ||
        from == before - 1) {
        return;
    }
    const auto begin = list.entries.begin();
    // With from 1 and before 4, entries 1 to 3 rotate left and the moved entry lands at 3; with
    // from 4 and before 1, entries 1 to 4 rotate right and it lands at 1.
    const std::int32_t landing = from < before ? before - 1 : before;
    if (from < before) {
        std::rotate(begin + from, begin + from + 1, begin + before);
    } else {
        std::rotate(begin + before, begin + from, begin + from + 1);
    }
    // The moved entry's mark follows it, and marks of the entries it passed shift one toward its
    // old place. With from 1 and before 4, marks {1,3} become {3,2}, hence the sort.
    for (std::int32_t& mark : list.marks) {
        if (mark == from) {
            mark = landing;
        } else if (from < before && mark > from && mark < before) {
            --mark;
        } else if (from > before && mark >= before && mark < from) {
            ++mark;
        }
    }
    std::sort(list.marks.begin(), list.marks.end());
}

bool insertEntry(FileList& list, std::int32_t position, std::string name, const AreaTable& areas,
                 const AppConfig& config, MessageBoxes& messages) {
    if (name.empty()) {
        name = messages.askFileName("");
        if (name.empty()) {
            return false;
        }
    }
    list.changed = true;
    FileEntry entry;
    entry.areaIndex = list.areaIndex;
    if (beginsWithComments(name)) {
        entry = makeCommentEntry("", list.areaIndex);
    } else {
        entry.name = fillName(name);
        setOffline(entry);
        const AreaRecord none;
        const std::string path = entryHostPath(entry, areaAt(areas, list.areaIndex, none), config);
        // When no file is found, the entry stays offline with no date or size, and the total is
        // unchanged.
        if (const auto found = platform::findFile(path)) {
            // The same date form as the reader's, so that a new entry sorts
            // and shows like the others.
            fillFromFound(entry, *found, config.American_date);
            list.totalBytes += found->size;
            list.totalText = formatTotalText(list.totalBytes);
        }
    }
    // A negative position inserts first and one past count appends; marks at or after the position
    // shift up one.
    position = std::clamp(position, 0, list.count());
    list.entries.insert(list.entries.begin() + position, std::move(entry));
    for (std::int32_t& mark : list.marks) {
        if (mark >= position) {
            ++mark;
        }
    }
    return true;
}

bool isMarked(const FileList& list, std::int32_t index) {
    return std::find(list.marks.begin(), list.marks.end(), index) != list.marks.end();
}

std::string entryDisplayText(const FileList& list, std::int32_t index, bool showDate,
                             bool showSize) {
    if (!validIndex(list, index)) {
        return {};
    }
    const FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
    // The mark column is one character wide, marked or not.
    std::string text = isMarked(list, index) ? "*" : " ";
    const std::string_view name = baseName(entry.name);
    text += name;
    // A name too long for its fill still stands apart from what follows.
    if (name.empty() || name.back() != ' ') {
        text += ' ';
    }
    if (showDate) {
        text += entry.dateText;
        text += ' ';
    }
    if (showSize) {
        text += entry.sizeText;
        text += ' ';
    }
    text += entry.description;
    return text;
}

FileDeleted deleteEntryFile(const FileList& list, std::int32_t index, const AreaTable& areas,
                            const AppConfig& config) {
    if (!validIndex(list, index)) {
        return FileDeleted::kNo;
    }
    const AreaRecord none;
    const FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
    const std::string_view name = fileNameOf(entry.name);
    // Comment entries and names with no file part are never deleted.
    if (entry.isComment() || name.empty()) {
        return FileDeleted::kNo;
    }
    // Only a zero result from deleteFile counts as deleted.
    return platform::deleteFile(
               entryHostPath(entry, areaAt(areas, list.areaIndex, none), config)) == 0
               ? FileDeleted::kYes
               : FileDeleted::kNo;
}

}  // namespace quorbel::filelist
