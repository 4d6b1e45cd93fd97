/*
 * Sets a file's date to now and refreshes its entry from what the disk then reports. touchMarked
 * applies this to the marks or to the cursor entry, and never sets list.changed.
 */
#include "ops/entries/touch_entry.hpp"

#include "filelist/directory_merge.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"

namespace quorbel::ops {

void touchEntry(OperationContext& context, filelist::FilePane& pane, std::int32_t index) {
    filelist::FileList& list = pane.list;
    if (index == -1) {
        index = pane.cursorIndex();
    }
    if (index < 0 || index >= list.count()) {
        return;
    }
    filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
    if (entry.isComment()) {
        return;  // a comment names no file
    }
    const AreaRecord none;
    const std::string path =
        filelist::entryHostPath(entry, areaAt(context.areas, list.areaIndex, none), context.config);
    // This is the file as found before touching. When it is not found, nothing happens and nothing
    // is shown.
    const std::optional<platform::FoundFile> before = platform::findFile(path);
    if (!before) {
        return;
    }
    if (const int error = platform::touchFile(path, platform::currentTime()); error != 0) {
        context.messages.messageBox3("Could not set the date of the file:", path,
                                     platform::errorText(error));
    }
    // The entry is refilled even after a failed touch: from a second look, or from the first one
    // when the second fails.
    const std::optional<platform::FoundFile> after = platform::findFile(path);
    filelist::fillFromFound(entry, after ? *after : *before, context.config.American_date);
}

void touchMarked(OperationContext& context, filelist::FilePane& pane) {
    filelist::FileList& list = pane.list;
    if (list.count() == 0) {
        return;
    }
    // With no marks the loop below runs zero times, so only the cursor entry is touched.
    if (list.marks.empty()) {
        touchEntry(context, pane, -1);
    }
    for (const std::int32_t index : list.marks) {
        touchEntry(context, pane, index);
    }
    list.marks.clear();
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
