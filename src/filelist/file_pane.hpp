// FilePane: one of the main screen's two panes as a model: its area's list,
// where the view stands, and what it shows. It knows nothing of windows, so
// the file operations can change a pane and keep its view right without the
// screen; the main screen draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "filelist/file_list.hpp"

namespace quorbel::filelist {

struct FilePane {
    FileList list;
    // The first entry shown, and the cursor's row counted in entries from it.
    int topIndex = 0;
    int cursorOffset = 0;
    bool wrap = false;
    bool showDate = false;
    bool showSize = false;
    // Re-archive jobs working on this pane's list. Changed and read only
    // under the screen lock; while it is above 0 the pane keeps its area.
    int rearchiveJobs = 0;

    std::int32_t cursorIndex() const { return topIndex + cursorOffset; }
};

// The entries an operation works on: the marked ones, else the cursor's.
std::vector<std::int32_t> selectionOf(const FilePane& pane);

// removeEntry for a pane: the entry is taken out of its list and the view is
// corrected, so the cursor stays on the entry it was on where that is left.
void removeEntry(FilePane& pane, std::int32_t index);

}  // namespace quorbel::filelist
