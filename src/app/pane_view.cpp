/*
 * Draws a pane's file list into its window and keeps the view's bookkeeping that cursor movement
 * and paging depend on. drawPane lays entries out from topIndex and wraps them if asked. For each
 * drawn entry it records the first row in firstRows. It also records the row after the last entry,
 * whether the window filled, the last entry's rows when it did not, and the index one past the
 * last drawn. maxCursor, showCursorBar and the cursor moves read those fields, so drawPane runs
 * after every change to topIndex.
 */
#include "app/pane_view.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/pane_layout.hpp"
#include "filelist/list_operations.hpp"

namespace quorbel {

namespace {

constexpr std::uint8_t kTitleAttr = 15;
constexpr int kNameColumnCells = 13;

std::uint8_t plain(int colour) {
    return static_cast<std::uint8_t>((colour + 8) & 0xFF);
}

std::uint8_t highlighted(const AppConfig& config, int colour) {
    return static_cast<std::uint8_t>((colour | config.ColourHighlight | 8) & 0xFF);
}

bool wrapsEntry(const PaneContext& context, const filelist::FilePane& pane, std::int32_t index) {
    // Comments wrap only when WRAPCOMMENTS is set; other entries wrap whenever the pane's wrap is
    // on.
    return pane.wrap && (!pane.list.entries[static_cast<std::size_t>(index)].isComment() ||
                         context.config.WRAPCOMMENTS);
}

std::string displayText(const filelist::FilePane& pane, std::int32_t index) {
    return filelist::entryDisplayText(pane.list, index, pane.showDate, pane.showSize);
}

// Rows the entry takes when laid out with `rowsLeft` rows to spare.
int rowsOf(const PaneContext& context, const PaneView& view, std::int32_t index, int rowsLeft) {
    const std::string text = displayText(*view.pane, index);
    return static_cast<int>(
        entryRows(text, view.width, wrapsEntry(context, *view.pane, index), rowsLeft).size());
}

const AreaRecord* areaOf(const PaneContext& context, const filelist::FilePane& pane) {
    const auto index = static_cast<std::size_t>(pane.list.areaIndex);
    // A negative or out-of-range areaIndex gives null, and the title falls back to ": ".
    return pane.list.areaIndex >= 0 && index < context.areas.size() ? &context.areas[index]
                                                                    : nullptr;
}

}  // namespace

std::string paneTitle(const PaneContext& context, const PaneView& view, bool activeForm) {
    const AreaRecord* area = areaOf(context, *view.pane);
    std::string title = area != nullptr ? area->areaName + ": " + area->areaTitle : ": ";
    if (!activeForm) {
        title += ' ';
    }
    title += view.pane->list.totalText;
    // Cut to two cells less than the window's width, never below empty: a width of 30 keeps at
    // most 28 characters.
    title.resize(std::min(title.size(), static_cast<std::size_t>(std::max(view.width - 2, 0))));
    return title;
}

void setPaneTitle(const PaneContext& context, PaneView& view) {
    context.layer.setWindowBorder(view.window, ui::kDoubleBorder, kTitleAttr,
                                  paneTitle(context, view, false), true, kTitleAttr);
}

void paintColumns(const PaneContext& context, PaneView& view, int row, bool on,
                  std::uint8_t status) {
    const AppConfig& config = context.config;
    const auto attr = [&](int colour) { return on ? highlighted(config, colour) : plain(colour); };
    int nameColour = -1;
    switch (status) {
        case filelist::kPresent:
            nameColour = config.ColourName;
            break;
        case filelist::kReadOnly:
            nameColour = config.ColourReadOnly;
            break;
        case filelist::kComment:
            nameColour = config.ColourComment;
            break;
        case filelist::kOffline:
            nameColour = config.ColourOffline;
            break;
        default:
            break;
    }
    ui::WindowLayer& layer = context.layer;
    if (nameColour >= 0) {
        layer.paintCells(view.window, 0, row, attr(nameColour), kNameColumnCells);
    }
    const bool date = view.pane->showDate;
    const bool size = view.pane->showSize;
    if (date) {
        layer.paintCells(view.window, 13, row, attr(config.ColourDate), 9);
    }
    if (size) {
        layer.paintCells(view.window, date ? 23 : 14, row, attr(config.ColourSize), 7);
    }
}

void drawPane(const PaneContext& context, PaneView& view) {
    ui::ScreenLockGuard oneFrame(context.layer.screenLock());
    filelist::FilePane& pane = *view.pane;
    view.firstRows.clear();
    view.endVisible = 0;
    view.full = false;
    context.layer.clearWindow(view.window);
    setPaneTitle(context, view);
    const std::int32_t count = pane.list.count();
    // An empty list draws no entries; endVisible 1 and an empty firstRows mark the end as shown,
    // and showCursorBar then lights row 0.
    if (count == 0) {
        view.endRow = 1;
        view.endVisible = 1;
        view.bottomIndex = pane.topIndex;
        return;
    }
    int row = 0;
    int lastRows = 0;
    std::int32_t index = pane.topIndex;
    for (; index < count && row < view.height; ++index) {
        const std::string text = displayText(pane, index);
        const std::vector<std::string_view> rows =
            entryRows(text, view.width, wrapsEntry(context, pane, index), view.height - row);
        view.firstRows.push_back(row);
        for (std::size_t line = 0; line < rows.size(); ++line) {
            context.layer.putTextAt(view.window, 0, row + static_cast<int>(line), rows[line]);
        }
        paintColumns(context, view, row, false,
                     pane.list.entries[static_cast<std::size_t>(index)].status);
        lastRows = static_cast<int>(rows.size());
        row += lastRows;
    }
    view.endRow = row;
    view.full = row >= view.height;
    // endVisible holds the last drawn entry's rows only when the window was not filled; a full
    // window counts as not showing the end, even if its last entry is the list's last.
    view.endVisible = view.full ? 0 : lastRows;
    view.bottomIndex = index;
}

int maxCursor(const PaneView& view) {
    const int drawn = static_cast<int>(view.firstRows.size());
    // In a full window the last drawn entry may be cut off, so the cursor stops one before it:
    // five entries drawn give 3 in a full window and 4 in a partly filled one.
    return std::max(view.full ? drawn - 2 : drawn - 1, 0);
}

void showCursorBar(const PaneContext& context, PaneView& view, bool on) {
    ui::ScreenLockGuard oneFrame(context.layer.screenLock());
    const filelist::FilePane& pane = *view.pane;
    const std::uint8_t barAttr = on ? highlighted(context.config, context.config.ColourDesc)
                                    : plain(context.config.ColourDesc);
    const auto k = static_cast<std::size_t>(pane.cursorOffset);
    // With no entries, or an offset past those drawn, the bar is painted over row 0 only.
    if (pane.list.count() == 0 || k >= view.firstRows.size()) {
        context.layer.paintCells(view.window, 0, 0, barAttr, view.width);
        return;
    }
    const int first = view.firstRows[k];
    const int end = k + 1 < view.firstRows.size() ? view.firstRows[k + 1] : view.endRow;
    // The whole first row is painted first, then paintColumns recolours the name, date and size
    // cells over it; the loop lights any further rows of a wrapped entry.
    context.layer.paintCells(view.window, 0, first, barAttr, view.width);
    paintColumns(context, view, first, on,
                 pane.list.entries[static_cast<std::size_t>(pane.cursorIndex())].status);
    for (int row = first + 1; row < end; ++row) {
        context.layer.paintCells(view.window, 0, row, barAttr, view.width);
    }
}

int lastPageTop(const PaneContext& context, const PaneView& view) {
    const std::int32_t count = view.pane->list.count();
    if (count == 0) {
        return 0;
    }
    int top = count - 1;
    int rows = rowsOf(context, view, top, view.height);
    if (rows >= view.height) {
        return top;
    }
    while (top > 0) {
        const int more = rowsOf(context, view, top - 1, view.height - rows);
        // The walk stops before the rows reach the height, so the page stays short of full and its
        // end counts as visible: one-row entries, height 10 and 50 entries give top 41 and nine
        // rows.
        if (rows + more >= view.height) {
            break;
        }
        rows += more;
        --top;
    }
    return top;
}

bool cursorUp(const PaneContext& context, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    if (pane.cursorOffset > 0) {
        --pane.cursorOffset;
        return true;
    }
    if (pane.topIndex == 0) {
        return false;
    }
    // The screen sends only the cells that changed, so drawing the pane
    // again costs the terminal no more than moving its rows would.
    --pane.topIndex;
    drawPane(context, view);
    return true;
}

void cursorDown(const PaneContext& context, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    const int most = maxCursor(view);
    if (view.endVisible != 0) {
        // With the end on screen, the cursor moves only within the drawn entries and never past
        // the list's last.
        if (pane.cursorOffset < most && pane.cursorIndex() < pane.list.count() - 1) {
            ++pane.cursorOffset;
        }
        return;
    }
    if (pane.cursorOffset < most) {
        ++pane.cursorOffset;
        return;
    }
    ++pane.topIndex;
    drawPane(context, view);
    // Scrolling by one keeps the offset, so the cursor lands on the next entry; the clamp covers
    // an incoming entry that takes more rows and leaves fewer entries drawn.
    pane.cursorOffset = std::min(pane.cursorOffset, maxCursor(view));
}

}  // namespace quorbel
