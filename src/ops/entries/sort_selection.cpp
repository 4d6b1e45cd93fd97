/*
 * Sorts the selection by collecting pointers to the entries it covers and sorting through those
 * pointers while holding the screen lock. Entries outside the selection keep their rows, such as
 * the comment lines when nothing is marked.
 */
#include "ops/entries/sort_selection.hpp"

#include <vector>

#include "filelist/sort_entries.hpp"

namespace quorbel::ops {

void sortSelection(OperationContext& context, filelist::FilePane& pane, int key) {
    filelist::FileList& list = pane.list;
    if (list.count() == 0) {
        return;
    }
    // With marks, every marked entry is sorted, whatever kind it is.
    std::vector<filelist::FileEntry*> slots;
    if (list.marks.empty()) {
        for (filelist::FileEntry& entry : list.entries) {
            if (!entry.isComment()) {
                slots.push_back(&entry);
            }
        }
    } else {
        for (const std::int32_t mark : list.marks) {
            slots.push_back(&list.entries[static_cast<std::size_t>(mark)]);
        }
    }
    {
        // A re-archive thread changes entries only under this lock.
        ScreenLockGuard entriesHeld(context.panes.screenLock());
        filelist::sortEntries(slots, key, context.config.American_date);
    }
    list.marks.clear();
    list.changed = true;
    context.panes.redrawSortedPane(pane);
}

}  // namespace quorbel::ops
