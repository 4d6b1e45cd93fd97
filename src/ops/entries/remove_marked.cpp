#include "ops/entries/remove_marked.hpp"

#include "ops/entries/confirm_selection.hpp"

namespace quorbel::ops {

void removeMarked(OperationContext& context, filelist::FilePane& pane) {
    filelist::FileList& list = pane.list;
    if (list.count() == 0 || confirmSelection(context, pane) == 0) {
        return;
    }
    // From the last mark back, so that no index still to come shifts.
    const std::vector<std::int32_t> marks = list.marks;
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        filelist::removeEntry(pane, *mark);
    }
    list.changed = true;
    list.marks.clear();
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
