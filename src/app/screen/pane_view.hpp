// A pane on the screen: the window that shows a FilePane, and what is drawn
// in it now (which entries, on which rows, whether the end of the list is
// visible). Drawing, the cursor bar, the title and moving the cursor by
// entries live here; the list and the view position belong to the FilePane.
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen/redraw.hpp"
#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "filelist/file_pane.hpp"
#include "ui/window_layer.hpp"

namespace quorbel {

struct PaneView {
    filelist::FilePane* pane = nullptr;
    ui::TextWindow window;
    int width = 0;  // inner size of the window
    int height = 0;
    // What the last drawing put on the screen.
    int bottomIndex = 0;         // one past the last entry drawn
    int endVisible = 0;          // rows of the last entry when the end shows, else 0
    std::vector<int> firstRows;  // first row of each entry drawn, from topIndex
    int endRow = 0;              // the row after the last entry drawn
    bool full = false;           // the rows ran out: the last entry drawn counts as cut off
};

// What drawing needs besides the pane: colours, comment wrapping, titles.
struct PaneContext {
    ui::WindowLayer& layer;
    const AppConfig& config;
    const AreaTable& areas;
};

// Where the cursor stands before a command, so that the bar can leave
// that entry afterwards.
struct CursorSpot {
    std::int32_t top = 0;
    int offset = 0;
};
CursorSpot cursorSpot(const PaneView& view);

// What drawing from topIndex puts where (firstRows, bottomIndex, endVisible),
// without drawing.
void layOut(const PaneContext& context, PaneView& view);
void drawPane(const PaneContext& context, PaneView& view);
// Draws what a command on this view left to be drawn: for kCursorBar the
// entry the cursor was on at `before` (its mark too) and the bar on the
// cursor's entry; for more, the whole view with its bar when `cursorBar`.
void showRedraw(const PaneContext& context, PaneView& view, Redraw what, CursorSpot before,
                bool cursorBar = true);
void showCursorBar(const PaneContext& context, PaneView& view, bool on);
void paintColumns(const PaneContext& context, PaneView& view, int row, bool highlighted,
                  std::uint8_t status);
// The frame title "name: title total"; `activeForm` leaves out the blank
// before the total, as a pane that just became active shows it.
std::string paneTitle(const PaneContext& context, const PaneView& view, bool activeForm);
void setPaneTitle(const PaneContext& context, PaneView& view);

int maxCursor(const PaneView& view);
// Draws the pane with its view moved down as far as needed for the cursor's
// entry to stay within maxCursor (after the window got smaller).
void drawKeepingCursorEntry(const PaneContext& context, PaneView& view);
int lastPageTop(const PaneContext& context, const PaneView& view);
// Entries may have gone: the cursor kept on one, the view drawn with it,
// and its cursor bar shown when `cursorBar`.
void redrawView(const PaneContext& context, PaneView& view, bool cursorBar = true);

}  // namespace quorbel
