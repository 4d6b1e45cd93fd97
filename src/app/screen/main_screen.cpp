/*
 * Builds and keeps the main screen's windows: a borderless window covering the whole screen and
 * sent to the back, whose top row carries the menu titles, and one double-framed window per pane
 * whose inner rectangle comes from the screen size and config.VerticalWindows. Each change to
 * windows here runs under the layer's screen lock, so a frame never shows a half-built layout.
 * Resizing a pane creates a replacement window and deletes the old one rather than moving it, and
 * relayout rebuilds every window the same way after the terminal changes size. redraw turns the
 * Redraw value a command leaves into drawing on the active pane, on both panes, or on the whole
 * screen.
 */
#include "app/screen/main_screen.hpp"

#include <algorithm>
#include <string_view>

#include "ui/palette.hpp"

namespace quorbel {

namespace {

// The shrink commands act only while the inner width exceeds this, each step taking one column, so
// a shrunk pane stays at least 29 columns wide; kLowest does the same for the height with 6 rows.
constexpr int kNarrowest = 29;
constexpr int kLowest = 6;

// A menu title and the column on row 0 where its first character goes; that character alone is
// later painted in the hot-letter colour.
struct BarTitle {
    std::string_view text;
    int column;
};
constexpr std::array<BarTitle, 3> kBarTitles = {{{"File", 1}, {"Sort", 12}, {"Description", 18}}};

}  // namespace

// Each pane's wrap, date and size flags start from the config, replacing whatever the pane held.
// Pane windows are only created here and showPanes opens them; the menu bar is made last but sent
// to the back, so it stays behind the panes.
MainScreen::MainScreen(const PaneContext& context, std::array<filelist::FilePane, 2>& panes)
    : context_(context) {
    ScreenLockGuard oneFrame(context_.layer.screenLock());
    takeScreenSize();
    for (std::size_t i = 0; i < views_.size(); ++i) {
        PaneView& view = views_[i];
        view.pane = &panes[i];
        view.pane->wrap = context_.config.wrap;
        view.pane->showDate = context_.config.Date;
        view.pane->showSize = context_.config.Size;
        placePane(view, homeRect(i),
                  i == 0 ? ui::palette::kActiveFrame : ui::palette::kInactiveFrame);
    }
    makeMenuBar();
}

// Every rectangle computed later reads columns_ and rows_, so this runs before homeRect or
// makeMenuBar use them.
void MainScreen::takeScreenSize() {
    const ui::WindowSize size = context_.layer.queryScreenSize();
    columns_ = size.width;
    rows_ = size.height;
}

void MainScreen::makeMenuBar() {
    ui::WindowLayer& layer = context_.layer;
    const ui::palette::Attr textAttr = ui::palette::brightAttr(context_.config.ColourDesc);
    // The window spans the whole screen, not only row 0, and is sent to the back below, so the
    // pane frames sit over it.
    menuBar_ = layer.createWindow(0, 0, columns_ - 1, rows_ - 1, ui::kNoBorder, textAttr, textAttr);
    layer.setWrap(menuBar_, false);
    for (const BarTitle& title : kBarTitles) {
        layer.putTextAt(menuBar_, title.column, 0, title.text);
    }
    // The row is painted after the titles are written, which write in the
    // window's own colour.
    layer.paintCells(menuBar_, 0, 0, ui::palette::kMenu, columns_);
    // Only the first cell of each title is repainted, for example the F of File at column 1.
    for (const BarTitle& title : kBarTitles) {
        layer.paintCells(menuBar_, title.column, 0, ui::palette::kMenuHotLetter, 1);
    }
    layer.openWindow(menuBar_);
    layer.sendToBack(menuBar_);
}

// Gives the pane a new window with that inner rectangle (not shown yet).
void MainScreen::placePane(PaneView& view, const Rect& inner, std::uint8_t frameAttr) {
    view.window = context_.layer.createWindow(inner.left, inner.top, inner.right, inner.bottom,
                                              ui::kDoubleBorder, frameAttr,
                                              ui::palette::brightAttr(context_.config.ColourDesc));
    // Width and height come from the inclusive rectangle: {1, 2, 38, 23} gives width 38 and height
    // 22. The grow and shrink commands rebuild rectangles from these two fields and the window
    // origin.
    view.width = inner.right - inner.left + 1;
    view.height = inner.bottom - inner.top + 1;
}

void MainScreen::relayout() {
    ui::WindowLayer& layer = context_.layer;
    // One lock for the whole rebuild: every old window is deleted and the new ones are placed
    // before any is opened and drawn.
    ScreenLockGuard oneFrame(layer.screenLock());
    takeScreenSize();
    layer.closeWindow(menuBar_);
    layer.deleteWindow(menuBar_);
    makeMenuBar();
    for (std::size_t i = 0; i < views_.size(); ++i) {
        PaneView& view = views_[i];
        layer.closeWindow(view.window);
        layer.deleteWindow(view.window);
        placePane(view, homeRect(i),
                  i == active_ ? ui::palette::kActiveFrame : ui::palette::kInactiveFrame);
    }
    for (PaneView& view : views_) {
        layer.openWindow(view.window);
        drawKeepingCursorEntry(context_, view);
    }
    // Raised only after all are opened, so where the panes overlap the active one is on top.
    layer.bringToTop(activeView().window);
    showCursorBar(context_, activeView(), true);
}

MainScreen::~MainScreen() {
    ui::WindowLayer& layer = context_.layer;
    ScreenLockGuard oneFrame(layer.screenLock());
    for (PaneView& view : views_) {
        layer.closeWindow(view.window);
        layer.deleteWindow(view.window);
    }
    layer.closeWindow(menuBar_);
    layer.deleteWindow(menuBar_);
}

// designRect can give right < left on a tiny screen: with 2 columns and vertical panes halfW is 1
// and pane 0 gets right -1, which this clamps to a one-column window; the bottom is clamped the
// same way.
MainScreen::Rect MainScreen::homeRect(std::size_t pane) const {
    Rect rect = designRect(pane);
    // On a screen smaller than the program needs, what fits.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    return rect;
}

MainScreen::Rect MainScreen::designRect(std::size_t pane) const {
    // Inclusive inner rectangles that leave row 0 to the menu bar and one cell on every side for
    // the frame. On 80x25 with vertical panes, pane 0 is {1,2,38,23} and pane 1 {41,2,78,23},
    // frames on columns 0-39 and 40-79; stacked, halfH is 12 and the panes are {1,2,78,10} and
    // {1,13,78,23}, frames on rows 1-11 and 12-24.
    const int halfW = columns_ / 2;
    const int halfH = rows_ / 2;
    if (context_.config.VerticalWindows) {
        return pane == 0 ? Rect{1, 2, halfW - 2, rows_ - 2}
                         : Rect{halfW + 1, 2, columns_ - 2, rows_ - 2};
    }
    return pane == 0 ? Rect{1, 2, columns_ - 2, halfH - 2}
                     : Rect{1, halfH + 1, columns_ - 2, rows_ - 2};
}

void MainScreen::showPanes() {
    ScreenLockGuard oneFrame(context_.layer.screenLock());
    for (PaneView& view : views_) {
        context_.layer.openWindow(view.window);
        drawPane(context_, view);
    }
    // The active pane lies on top where the panes overlap.
    context_.layer.bringToTop(activeView().window);
    showCursorBar(context_, activeView(), true);
}

// Redraws only the border, in colour attr with the title paneTitle builds; every caller here
// passes true for activeTitle.
void MainScreen::frame(PaneView& view, std::uint8_t attr, bool activeTitle) {
    context_.layer.setWindowBorder(view.window, ui::kDoubleBorder, attr,
                                   paneTitle(context_, view, activeTitle), true, attr);
}

void MainScreen::switchPane() {
    ScreenLockGuard oneFrame(context_.layer.screenLock());
    // The bar is hidden before active_ flips, because activeView() reads active_ and afterwards
    // returns the other view.
    showCursorBar(context_, activeView(), false);
    PaneView& leaving = activeView();
    active_ = 1 - active_;
    PaneView& coming = activeView();
    // The incoming pane is raised, then both frames are redrawn in their new colours before its
    // bar is shown.
    context_.layer.raiseOneStep(coming.window);
    frame(coming, ui::palette::kActiveFrame, true);
    frame(leaving, ui::palette::kInactiveFrame, true);
    showCursorBar(context_, coming, true);
}

// The new window is opened before the old one is closed and deleted, all in one frame. placePane
// gives it the inactive frame colour and frame then recolours it as active, since every caller
// here passes the active view.
void MainScreen::reshapePane(PaneView& view, const Rect& inner) {
    ui::WindowLayer& layer = context_.layer;
    ScreenLockGuard oneFrame(layer.screenLock());
    const ui::TextWindow old = view.window;
    placePane(view, inner, ui::palette::kInactiveFrame);
    layer.openWindow(view.window);
    layer.closeWindow(old);
    layer.deleteWindow(old);
    frame(view, ui::palette::kActiveFrame, true);
    drawPane(context_, view);
    // The new size may fit fewer entries, so the cursor offset is pulled back to maxCursor.
    view.pane->cursorOffset = std::min(view.pane->cursorOffset, maxCursor(view));
    showCursorBar(context_, view, true);
}

void MainScreen::growRight() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    // Grows while the right frame stays on screen: with 80 columns, x 1 and width 38 give 39 < 79,
    // so the right edge moves to 39 and the frame to column 40; growth stops when the frame would
    // pass column 79.
    if (at.x + v.width < columns_ - 1) {
        reshapePane(v, {at.x, at.y, at.x + v.width, at.y + v.height - 1});
    }
}

void MainScreen::growLeft() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    // Stops at inner column 1, which keeps the left frame on column 0.
    if (at.x > 1) {
        reshapePane(v, {at.x - 1, at.y, at.x + v.width - 1, at.y + v.height - 1});
    }
}

void MainScreen::shrinkRight() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    if (v.width > kNarrowest) {
        reshapePane(v, {at.x, at.y, at.x + v.width - 2, at.y + v.height - 1});
    }
}

void MainScreen::shrinkLeft() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    if (v.width > kNarrowest) {
        reshapePane(v, {at.x + 1, at.y, at.x + v.width - 1, at.y + v.height - 1});
    }
}

void MainScreen::growTop() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    // Inner row 2 is the highest, which keeps the top frame on row 1, below the menu bar.
    if (at.y > 2) {
        reshapePane(v, {at.x, at.y - 1, at.x + v.width - 1, at.y + v.height - 1});
    }
}

void MainScreen::growBottom() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    // After the step the bottom frame would stand on row at.y + height + 1: with 25 rows, top 2
    // and height 22 the frame is already on row 24, so 25 < 25 fails and nothing changes.
    if (at.y + v.height + 1 < rows_) {
        reshapePane(v, {at.x, at.y, at.x + v.width - 1, at.y + v.height});
    }
}

void MainScreen::shrinkTop() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    if (v.height > kLowest) {
        reshapePane(v, {at.x, at.y + 1, at.x + v.width - 1, at.y + v.height - 1});
    }
}

void MainScreen::shrinkBottom() {
    PaneView& v = activeView();
    const ui::WindowPoint at = context_.layer.getWindowOrigin(v.window);
    if (v.height > kLowest) {
        reshapePane(v, {at.x, at.y, at.x + v.width - 1, at.y + v.height - 2});
    }
}

void MainScreen::maximizePane() {
    // The whole area below the menu bar whatever the layout; halfScreenPane goes back to the home
    // rectangle.
    reshapePane(activeView(), {1, 2, columns_ - 2, rows_ - 2});
}

void MainScreen::halfScreenPane() {
    reshapePane(activeView(), homeRect(active_));
}

filelist::FilePane* MainScreen::paneShowingArea(std::int32_t areaIndex) {
    // Views are searched in pane order and the first match wins; nullptr when neither pane shows
    // the area.
    for (PaneView& view : views_) {
        if (view.pane->list.areaIndex == areaIndex) {
            return view.pane;
        }
    }
    return nullptr;
}

std::vector<filelist::FilePane*> MainScreen::panesShowingArea(std::int32_t areaIndex) {
    std::vector<filelist::FilePane*> panes;
    for (PaneView& view : views_) {
        if (view.pane->list.areaIndex == areaIndex) {
            panes.push_back(view.pane);
        }
    }
    return panes;
}

void MainScreen::redraw(Redraw what, CursorSpot before) {
    // kCursorBar and kPane concern only the active pane, where commands run; kBothPanes redraws
    // both in one frame; kScreen rebuilds every window through relayout.
    switch (what) {
        case Redraw::kNothing:
            return;
        case Redraw::kCursorBar:
        case Redraw::kPane:
            showRedraw(context_, activeView(), what, before);
            return;
        case Redraw::kBothPanes: {
            ScreenLockGuard oneFrame(context_.layer.screenLock());
            for (PaneView& view : views_) {
                redrawView(context_, view, &view == &activeView());
            }
            return;
        }
        case Redraw::kScreen:
            relayout();
            return;
    }
}

void MainScreen::redrawPane(filelist::FilePane& pane) {
    for (PaneView& view : views_) {
        if (view.pane == &pane) {
            redrawView(context_, view, &view == &activeView());
        }
    }
}

// A sort changes which entries sit under the cursor, so the cursor goes back to the top row when
// its offset no longer fits and keeps its row otherwise; only the active pane gets its bar.
void MainScreen::redrawSortedPane(filelist::FilePane& pane) {
    for (PaneView& view : views_) {
        if (view.pane != &pane) {
            continue;
        }
        ScreenLockGuard oneFrame(context_.layer.screenLock());
        drawPane(context_, view);
        if (pane.cursorOffset > maxCursor(view)) {
            pane.cursorOffset = 0;
        }
        if (&view == &activeView()) {
            showCursorBar(context_, view, true);
        }
    }
}

}  // namespace quorbel
