/*
 * Works on a pane's list as a whole: it picks the entries an operation takes, and it removes an
 * entry while keeping the view's cursor on its entry.
 */
#include "filelist/file_pane.hpp"

#include "filelist/list_edits.hpp"

namespace quorbel::filelist {

std::vector<std::int32_t> selectionOf(const FilePane& pane) {
    if (!pane.list.marks.empty()) {
        return pane.list.marks;
    }
    return {pane.cursorIndex()};
}

void removeEntry(FilePane& pane, std::int32_t index) {
    const std::int32_t before = pane.list.count();
    removeEntry(pane.list, index);
    if (pane.list.count() == before) {
        return;  // the last member of a wildcard group stays as its line
    }
    // With top 10 and offset 5 (cursor 15), removing entry 12 makes the offset 4, so the cursor
    // stays on the same entry, now at index 14.
    if (pane.topIndex < index && pane.topIndex + pane.cursorOffset >= index) {
        --pane.cursorOffset;
    } else if (pane.topIndex != 0) {
        --pane.topIndex;
    }
}

}  // namespace quorbel::filelist
