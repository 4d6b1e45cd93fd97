#include "ops/entries/rename_entry.hpp"

#include <algorithm>
#include <cerrno>

#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

namespace {

constexpr std::string_view kCannotRename = "Sorry, I cannot rename the file to that name";

// The directory part of a path with its closing separator (or drive colon).
std::string_view directoryOf(std::string_view path) {
    return path.substr(0, path.size() - platform::finalComponent(path).size());
}

// A name that would leave the directory, names none, or holds a blank (a
// files.bbs line's name ends at its first blank) is no new name.
bool isPlainName(std::string_view name) {
    return name != "." && name != ".." && platform::finalComponent(name) == name &&
           std::none_of(name.begin(), name.end(), filelist::isBlank);
}

// Renames the file; 0, or the error number. A name taken by another file,
// also one that differs only in case, counts as existing: the file systems
// of the boards this serves did not tell those apart.
int renameWithin(const std::string& source, const std::string& newName, const AppConfig& config) {
    const std::string target = platform::joinPath(directoryOf(source), newName);
    if (target == source) {
        return 0;  // the name it has
    }
    const std::string existing = platform::hostPath(target, config.DriveMap);
    if (platform::pathExists(existing) && !platform::sameFile(existing, source)) {
        return EEXIST;
    }
    return platform::renameNoReplace(source, target);
}

}  // namespace

// When the entry is the last member of its wildcard group, an entry that
// holds the wildcard line (offline, named by the pattern) is put after it,
// as removing that member would leave it. Later marks move with their
// entries.
void keepWildcardLine(filelist::FileList& list, std::int32_t index) {
    const filelist::FileEntry& member = list.entries[static_cast<std::size_t>(index)];
    const std::string* pattern = member.pattern.get();
    const auto members = std::count_if(
        list.entries.begin(), list.entries.end(),
        [pattern](const filelist::FileEntry& e) { return e.pattern.get() == pattern; });
    if (members > 1) {
        return;
    }
    filelist::FileEntry line = member;
    line.name = filelist::fillName(*pattern);
    line.pattern.reset();
    filelist::setOffline(line);
    list.entries.insert(list.entries.begin() + index + 1, std::move(line));
    for (std::int32_t& mark : list.marks) {
        if (mark > index) {
            ++mark;
        }
    }
}

Renamed renameEntryFile(OperationContext& context, filelist::FilePane& pane, std::int32_t index,
                        const std::string& path) {
    filelist::FileList& list = pane.list;
    if (index < 0 || index >= list.count()) {
        return Renamed::kNo;
    }
    filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
    if (entry.isComment()) {
        return Renamed::kNo;
    }
    const std::string_view oldName = filelist::fileNameOf(entry.name);
    std::string newName;
    for (;;) {
        newName = context.messages.askFileName(platform::finalComponent(oldName));
        if (newName.empty()) {
            context.messages.messageBox1("rename aborted");
            return Renamed::kNo;
        }
        if (!isPlainName(newName)) {
            context.messages.messageBox1(kCannotRename);
            continue;
        }
        // A file that is not there has nothing to rename: only its entry
        // changes (an offline entry). One that is there keeps its name when
        // the rename fails, so its entry must too.
        if (!platform::pathExists(path)) {
            break;
        }
        const int error = renameWithin(path, newName, context.config);
        if (error == 0) {
            break;
        }
        if (error == EEXIST) {
            context.messages.messageBox1(kCannotRename);
        } else {
            context.messages.messageBox2(kCannotRename, platform::errorText(error));
        }
    }
    entry.name = filelist::fillName(std::string(directoryOf(oldName)) + newName);
    // The writer writes a group's line under its pattern: a renamed member
    // needs a line of its own, and the wildcard line stays for the others
    // (or, without them, as the sysop's line of its own).
    if (entry.pattern) {
        keepWildcardLine(list, index);
    }
    list.entries[static_cast<std::size_t>(index)].pattern.reset();
    filelist::FileEntry& renamedEntry = list.entries[static_cast<std::size_t>(index)];
    const AreaRecord none;
    const std::string renamed = filelist::entryHostPath(
        renamedEntry, areaAt(context.areas, list.areaIndex, none), context.config);
    if (const auto found = platform::findFile(renamed)) {
        filelist::fillFromFound(renamedEntry, *found, context.config.American_date);
    }
    return Renamed::kYes;
}

void renameMarked(OperationContext& context, filelist::FilePane& pane) {
    filelist::FileList& list = pane.list;
    if (list.count() == 0) {
        return;
    }
    if (list.marks.empty()) {
        list.marks.push_back(pane.cursorIndex());
    }
    const AreaRecord none;
    const AreaRecord& area = areaAt(context.areas, list.areaIndex, none);
    // By place in the mark list: a wildcard line kept for a renamed member
    // moves the later marks on.
    for (std::size_t i = 0; i < list.marks.size(); ++i) {
        const std::int32_t index = list.marks[i];
        const filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
        const std::string path = filelist::entryHostPath(entry, area, context.config);
        if (renameEntryFile(context, pane, index, path) == Renamed::kYes) {
            list.changed = true;
        }
    }
    list.marks.clear();
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
