/*
 * Lays out and draws a pane's entries in its window and keeps the cursor bar on them. layOut walks
 * the entries from the pane's topIndex and records each entry's first row in firstRows until the
 * window's rows run out. drawPane clears the window, sets the title, lays out and writes every
 * laid-out entry. The cursor functions read firstRows and endRow from the last layout, so a layout
 * must come before showCursorBar or moveCursorBar. showRedraw either moves the bar alone or
 * redraws the whole view, under one screen lock so the change shows as one frame.
 */
#include "app/screen/pane_view.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/screen/pane_layout.hpp"
#include "filelist/list_edits.hpp"
#include "ui/palette.hpp"

namespace quorbel {

namespace {

// The name column's cells, painted in the status colour; the date column starts right after it, at
// cell 13.
constexpr int kNameColumnCells = 13;

// An entry wraps only when the pane wraps, and a comment entry also needs WRAPCOMMENTS set.
bool wrapsEntry(const PaneContext& context, const filelist::FilePane& pane, std::int32_t index) {
    return pane.wrap && (!pane.list.entries[static_cast<std::size_t>(index)].isComment() ||
                         context.config.WRAPCOMMENTS);
}

std::string displayText(const filelist::FilePane& pane, std::int32_t index) {
    return filelist::entryDisplayText(pane.list, index, pane.showDate, pane.showSize);
}

// Rows the entry takes when laid out with `rowsLeft` rows to spare.
int rowsOf(const PaneContext& context, const PaneView& view, std::int32_t index, int rowsLeft) {
    const bool wrap = wrapsEntry(context, *view.pane, index);
    // With no row left, even a one-row entry takes none.
    if (!wrap) {
        return rowsLeft > 0 ? 1 : 0;  // an entry that does not wrap takes one row
    }
    const std::string text = displayText(*view.pane, index);
    // Text the layer shows one byte per cell is split by bytes; other text is split by its decoded
    // shown characters. Either way rowsLeft is passed on as the rows available.
    if (text::showsBytePerCell(text, context.layer.unicode())) {
        return static_cast<int>(entryRows(text, view.width, wrap, rowsLeft).size());
    }
    return static_cast<int>(
        shownRows(text::shownChars(text, true), view.width, wrap, rowsLeft).size());
}

// Null when areaIndex is negative or past the table, as for a list with no area.
const AreaRecord* areaOf(const PaneContext& context, const filelist::FilePane& pane) {
    const auto index = static_cast<std::size_t>(pane.list.areaIndex);
    return pane.list.areaIndex >= 0 && index < context.areas.size() ? &context.areas[index]
                                                                    : nullptr;
}

}  // namespace

std::string paneTitle(const PaneContext& context, const PaneView& view, bool activeForm) {
    const AreaRecord* area = areaOf(context, *view.pane);
    // Without an area record there is no name, title or total to show.
    if (area == nullptr) {
        return "No file areas";
    }
    std::string title = area->areaName + ": " + area->areaTitle;
    if (!activeForm) {
        title += ' ';
    }
    title += view.pane->list.totalText;
    // Cut to the inner width less two, counted in cells as the layer shows them; a 40-cell inner
    // width leaves 38 cells.
    title.resize(text::bytesWithinCells(title, view.width - 2, context.layer.unicode()));
    return title;
}

void setPaneTitle(const PaneContext& context, PaneView& view) {
    // The frame always gets the form with a blank before the total.
    context.layer.setWindowBorder(view.window, ui::kDoubleBorder, ui::palette::kPaneTitle,
                                  paneTitle(context, view, false), true, ui::palette::kPaneTitle);
}

// Recolours the name, date and size columns of one row, highlighted when `on`; the text already
// written stays.
void paintColumns(const PaneContext& context, PaneView& view, int row, bool on,
                  std::uint8_t status) {
    const AppConfig& config = context.config;
    const auto attr = [&](int colour) {
        return on ? ui::palette::highlightedAttr(colour, config.ColourHighlight)
                  : ui::palette::brightAttr(colour);
    };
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
        // Other statuses leave the name column's colour as it is.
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
        // The size column starts at cell 23 when a 9-cell date sits at 13 (22 stays blank), else
        // at 14, one blank after the name column.
        layer.paintCells(view.window, date ? 23 : 14, row, attr(config.ColourSize), 7);
    }
}

void layOut(const PaneContext& context, PaneView& view) {
    const filelist::FilePane& pane = *view.pane;
    view.firstRows.clear();
    const std::int32_t count = pane.list.count();
    // An empty list reports one end row and its end in sight, with nothing drawn: bottomIndex
    // equals topIndex.
    if (count == 0) {
        view.endRow = 1;
        view.endVisible = 1;
        view.full = false;
        view.bottomIndex = pane.topIndex;
        return;
    }
    int row = 0;
    int lastRows = 0;
    std::int32_t index = pane.topIndex;
    // Each entry gets the rows still free, so the loop stops at the list's end or when the rows
    // are used up. The last entry may then be cut off.
    for (; index < count && row < view.height; ++index) {
        view.firstRows.push_back(row);
        lastRows = rowsOf(context, view, index, view.height - row);
        row += lastRows;
    }
    view.endRow = row;
    // Example: height 10 and entries of 3, 3 and 3 rows give row 9, not full, endVisible 3. A
    // fourth entry fills the window, so full is set and endVisible is 0.
    view.full = row >= view.height;
    view.endVisible = view.full ? 0 : lastRows;
    view.bottomIndex = index;
}

namespace {

// Writes the entries of slots `first` to `last` (exclusive) as laid out,
// over rows that are blank.
void drawEntries(const PaneContext& context, PaneView& view, std::size_t first, std::size_t last) {
    const filelist::FilePane& pane = *view.pane;
    text::ShownChars chars;  // one buffer for every row drawn
    // The bound keeps slots within the last layout, even when `last` is larger.
    for (std::size_t slot = first; slot < std::min(last, view.firstRows.size()); ++slot) {
        const auto index = pane.topIndex + static_cast<std::int32_t>(slot);
        const int row = view.firstRows[slot];
        const std::string text = displayText(pane, index);
        const bool wrap = wrapsEntry(context, pane, index);
        // Without unicode, or when the text does not decode, rows are split by bytes. Otherwise
        // the decoded characters are written from the shared buffer.
        if (!context.layer.unicode() || !text::decodeShown(text, chars)) {
            const std::vector<std::string_view> rows =
                entryRows(text, view.width, wrap, view.height - row);
            for (std::size_t line = 0; line < rows.size(); ++line) {
                context.layer.putTextAt(view.window, 0, row + static_cast<int>(line), rows[line]);
            }
        } else {
            const std::vector<CharRange> rows =
                shownRows(chars, view.width, wrap, view.height - row);
            for (std::size_t line = 0; line < rows.size(); ++line) {
                context.layer.putShownAt(
                    view.window, 0, row + static_cast<int>(line),
                    std::span(chars).subspan(rows[line].first,
                                             rows[line].second - rows[line].first));
            }
        }
        // Columns get their status colours unhighlighted; a cursor bar is painted over them
        // afterwards by showCursorBar.
        paintColumns(context, view, row, false,
                     pane.list.entries[static_cast<std::size_t>(index)].status);
    }
}

}  // namespace

void drawPane(const PaneContext& context, PaneView& view) {
    // Clearing, title, layout and text go out as one frame; the cursor bar is not drawn here.
    ScreenLockGuard oneFrame(context.layer.screenLock());
    context.layer.clearWindow(view.window);
    setPaneTitle(context, view);
    layOut(context, view);
    drawEntries(context, view, 0, view.firstRows.size());
}

// The last drawn slot, or the one before it when the view is full, because that entry counts as
// cut off. With 5 slots drawn: full gives 3, not full gives 4; no slots gives 0.
int maxCursor(const PaneView& view) {
    const int drawn = static_cast<int>(view.firstRows.size());
    return std::max(view.full ? drawn - 2 : drawn - 1, 0);
}

void drawKeepingCursorEntry(const PaneContext& context, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    layOut(context, view);
    // Each step moves the view down one entry and the cursor up one slot, so the cursor stays on
    // its entry. The layout is redone because entries differ in height.
    while (pane.cursorOffset > maxCursor(view)) {
        ++pane.topIndex;
        --pane.cursorOffset;
        layOut(context, view);
    }
    drawPane(context, view);
}

void showCursorBar(const PaneContext& context, PaneView& view, bool on) {
    ScreenLockGuard oneFrame(context.layer.screenLock());
    const filelist::FilePane& pane = *view.pane;
    const int colour = context.config.ColourDesc;
    const std::uint8_t barAttr =
        on ? ui::palette::highlightedAttr(colour, context.config.ColourHighlight)
           : ui::palette::brightAttr(colour);
    const auto k = static_cast<std::size_t>(pane.cursorOffset);
    // An empty list, or an offset past the drawn slots, gets the bar on row 0 alone.
    if (pane.list.count() == 0 || k >= view.firstRows.size()) {
        context.layer.paintCells(view.window, 0, 0, barAttr, view.width);
        return;
    }
    const int first = view.firstRows[k];
    // The bar covers the entry's rows up to the next entry's first row, or up to endRow for the
    // last drawn entry.
    const int end = k + 1 < view.firstRows.size() ? view.firstRows[k + 1] : view.endRow;
    context.layer.paintCells(view.window, 0, first, barAttr, view.width);
    // Only the first row gets the column colours over the bar; continuation rows get the plain
    // bar.
    paintColumns(context, view, first, on,
                 pane.list.entries[static_cast<std::size_t>(pane.cursorIndex())].status);
    for (int row = first + 1; row < end; ++row) {
        context.layer.paintCells(view.window, 0, row, barAttr, view.width);
    }
}

void redrawView(const PaneContext& context, PaneView& view, bool cursorBar) {
    ScreenLockGuard oneFrame(context.layer.screenLock());
    filelist::FilePane& pane = *view.pane;
    const std::int32_t count = pane.list.count();
    // Entries went past the cursor: the top is limited to the last entry, and the offset points at
    // that entry from the top. With count 5 and top 7, the top becomes 4 and the offset 0; with
    // top 2 the offset becomes 2.
    if (pane.cursorIndex() >= count) {
        pane.topIndex = std::min(pane.topIndex, std::max(count - 1, 0));
        pane.cursorOffset = std::max(count - 1 - pane.topIndex, 0);
    }
    drawPane(context, view);
    // Limited by the fresh layout, so the bar lands on a wholly drawn entry.
    pane.cursorOffset = std::min(pane.cursorOffset, maxCursor(view));
    if (cursorBar) {
        showCursorBar(context, view, true);
    }
}

int lastPageTop(const PaneContext& context, const PaneView& view) {
    const std::int32_t count = view.pane->list.count();
    if (count == 0) {
        return 0;
    }
    // Goes back from the last entry while the rows stay below the height. Height 10 with last
    // entries of 4, 3 and 2 rows gives 9 rows; one more row would reach 10, so the walk stops
    // there.
    int top = count - 1;
    int rows = rowsOf(context, view, top, view.height);
    if (rows >= view.height) {
        return top;
    }
    while (top > 0) {
        const int more = rowsOf(context, view, top - 1, view.height - rows);
        if (rows + more >= view.height) {
            break;
        }
        rows += more;
        --top;
    }
    return top;
}

// Taken before a command, so that showRedraw can tell whether the view scrolled.
CursorSpot cursorSpot(const PaneView& view) {
    return {view.pane->topIndex, view.pane->cursorOffset};
}

namespace {

// The bar leaves the entry at `from`, whose mark is written again (Space
// may have changed it), and shows on the cursor's entry.
void moveCursorBar(const PaneContext& context, PaneView& view, int from) {
    filelist::FilePane& pane = *view.pane;
    const int to = pane.cursorOffset;
    const auto slot = static_cast<std::size_t>(from);
    // The first character of the old entry's text is written back at column 0, guarded against an
    // empty list or a slot outside the layout.
    if (pane.list.count() > 0 && slot < view.firstRows.size()) {
        const std::string text = displayText(pane, pane.topIndex + from);
        context.layer.putCharAt(view.window, 0, view.firstRows[slot], text.empty() ? ' ' : text[0]);
    }
    // showCursorBar reads cursorOffset, so the offset is set to the old slot to unpaint it, then
    // restored to paint the new one.
    pane.cursorOffset = from;
    showCursorBar(context, view, false);
    pane.cursorOffset = to;
    showCursorBar(context, view, true);
}

}  // namespace

void showRedraw(const PaneContext& context, PaneView& view, Redraw what, CursorSpot before,
                bool cursorBar) {
    // kNothing takes no lock and touches nothing.
    if (what == Redraw::kNothing) {
        return;
    }
    ScreenLockGuard oneFrame(context.layer.screenLock());
    // A bar that would move across a scrolled view is a whole view to draw.
    if (what == Redraw::kCursorBar && before.top == view.pane->topIndex && cursorBar) {
        moveCursorBar(context, view, before.offset);
        return;
    }
    // Anything beyond a bar move, or a bar move without `cursorBar`, redraws the whole view.
    redrawView(context, view, cursorBar);
}

}  // namespace quorbel
