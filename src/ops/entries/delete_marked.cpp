/*
 * Deletes the files of the confirmed selection and takes out of the pane's list the entries whose
 * files are gone. deleteMarked walks the marks and calls deleteListedFile for each one. The entry
 * is removed only when that call returns true, so a failed delete leaves both the file and its
 * line in place.
 */
#include "ops/entries/delete_marked.hpp"

#include "filelist/list_paths.hpp"
#include "ops/entries/confirm_selection.hpp"
#include "platform/files/file_system.hpp"

namespace quorbel::ops {

bool deleteListedFile(OperationContext& context, const filelist::FileEntry& entry) {
    if (entry.isComment()) {
        return true;
    }
    const AreaRecord none;
    const std::string path = filelist::entryHostPath(
        entry, areaAt(context.areas, entry.areaIndex, none), context.config);
    // A delete that reports an error still counts as done when the path no longer exists
    // afterwards. The entry goes then, since its file is gone either way.
    const int error = platform::deleteFile(path);
    if (error == 0 || !platform::pathExists(path)) {
        return true;
    }
    context.messages.messageBox3("Could not delete the file:", path, platform::errorText(error));
    return false;
}

void deleteMarked(OperationContext& context, filelist::FilePane& pane) {
    if (confirmSelection(context, pane) == 0) {
        return;
    }
    filelist::FileList& list = pane.list;
    // The walk uses a copy of the marks, so it does not depend on what removeEntry does to
    // list.marks.
    const std::vector<std::int32_t> marks = list.marks;
    // With the marks in ascending order, removing from the highest index down leaves each lower
    // mark still naming its own entry. For example, with marks 2 and 5, entry 5 goes first, and
    // index 2 is unaffected.
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        if (deleteListedFile(context, list.entries[static_cast<std::size_t>(*mark)])) {
            filelist::removeEntry(pane, *mark);
            list.changed = true;
        }
    }
    list.marks.clear();
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
