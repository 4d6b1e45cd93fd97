// How the file operations reach the main screen's panes without knowing the
// screen: the pane that shows an area (a move appends to it, a re-archive
// renames in it) and a redraw of that pane. The main screen implements it;
// a batch mode or a test passes one of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "core/screen_lock.hpp"
#include "filelist/file_pane.hpp"

namespace quorbel::ops {

class PaneAccess {
  public:
    virtual ~PaneAccess() = default;

    // The pane that shows the area, or null when none does. Hold the screen
    // lock while using it.
    virtual filelist::FilePane* paneShowingArea(std::int32_t areaIndex) = 0;

    // Every pane that shows the area (both may show one area). Hold the
    // screen lock while using them.
    virtual std::vector<filelist::FilePane*> panesShowingArea(std::int32_t areaIndex) {
        filelist::FilePane* pane = paneShowingArea(areaIndex);
        return pane != nullptr ? std::vector<filelist::FilePane*>{pane}
                               : std::vector<filelist::FilePane*>{};
    }

    // Draws the pane again with its cursor bar.
    virtual void redrawPane(filelist::FilePane& pane) = 0;

    // Draws a sorted pane again: a cursor beyond the last entry shown goes to
    // the top row, as the Sort menu says.
    virtual void redrawSortedPane(filelist::FilePane& pane) { redrawPane(pane); }

    // The lock under which a pane's list and its rearchiveJobs change.
    virtual ScreenLock& screenLock() = 0;
};

}  // namespace quorbel::ops
