// The panes as the file operations reach them, for tests without a main
// screen: no pane shows any area, and each redraw is counted.
#pragma once

#include <cstdint>

#include "ops/pane_access.hpp"

namespace quorbel::testing {

class CountingPanes final : public ops::PaneAccess {
  public:
    filelist::FilePane* paneShowingArea(std::int32_t) override { return nullptr; }
    void redrawPane(filelist::FilePane&) override { ++redraws; }
    ScreenLock& screenLock() override { return lock; }
    int redraws = 0;
    ScreenLock lock;
};

}  // namespace quorbel::testing
