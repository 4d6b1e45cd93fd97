#include "ops/entries/reposition_marked.hpp"

#include <algorithm>

#include "filelist/list_edits.hpp"

namespace quorbel::ops {

bool repositionMarked(filelist::FilePane& pane, MessageBoxes& messages) {
    filelist::FileList& list = pane.list;
    const std::int32_t position = pane.cursorIndex();
    if (list.marks.empty() || filelist::isMarked(list, position)) {
        messages.messageBox2("You cannot insert before a selected file.  Please",
                             "deselect the file or choose another position");
        return false;
    }
    // moveEntry keeps list.marks on their entries; the walk needs the marks
    // as they were.
    const std::vector<std::int32_t> marks = list.marks;
    const auto below = static_cast<std::int32_t>(
        std::lower_bound(marks.begin(), marks.end(), position) - marks.begin());
    // Each entry taken from below slides the later ones down by one; the
    // cursor entry stays where it is.
    for (std::int32_t i = 0; i < below; ++i) {
        filelist::moveEntry(list, marks[static_cast<std::size_t>(i)] - i, position);
    }
    // From the last mark back: each lands at the position and pushes the
    // ones above it (those still to move) up by one.
    std::int32_t pushed = 0;
    for (auto i = static_cast<std::int32_t>(marks.size()) - 1; i >= below; --i) {
        filelist::moveEntry(list, marks[static_cast<std::size_t>(i)] + pushed, position);
        ++pushed;
    }
    list.marks.clear();
    list.changed = true;
    return true;
}

}  // namespace quorbel::ops
