// The main screen: the menu bar on the top row and the two framed panes
// below it, which one is active, and the commands that move and resize a
// pane's window. It is also how the file operations reach the panes.
//
//   row 0        File       Sort  Description     | status field from col 40
//   rows 1..     +== pane 1: AREA: title (123k) ==+
//                |  * NAME.ZIP   description      |
//                +================================+
//                +== pane 2 ... ==================+  (or side by side)
#pragma once

#include <array>

#include "app/screen/pane_view.hpp"
#include "ops/pane_access.hpp"

namespace quorbel {

inline constexpr int kFewestRows = 20;
inline constexpr int kStatusColumn = 40;

class MainScreen final : public ops::PaneAccess {
  public:
    // Makes the menu bar (shown) and both pane windows (not yet shown) for
    // the two panes, pane 1 active.
    MainScreen(const PaneContext& context, std::array<filelist::FilePane, 2>& panes);
    ~MainScreen() override;
    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;

    ui::TextWindow menuBar() const { return menuBar_; }
    const PaneContext& context() const { return context_; }

    // Shows both panes, drawn, with the active pane's cursor bar.
    void showPanes();
    // After the terminal changed its size: the menu bar and both panes at
    // their set-up places for the new size, drawn again.
    void relayout();

    // Draws what a command left to draw (see Redraw); the active pane's
    // cursor stood at `before` when the command began.
    void redraw(Redraw what, CursorSpot before);

    PaneView& activeView() { return views_[active_]; }
    PaneView& view(int paneNumber) { return views_[static_cast<std::size_t>(paneNumber)]; }
    void switchPane();

    // The window commands on the active pane; each draws the frames it moves.
    void growRight();
    void growLeft();
    void shrinkRight();
    void shrinkLeft();
    void growTop();
    void growBottom();
    void shrinkTop();
    void shrinkBottom();
    void maximizePane();
    void halfScreenPane();

    // PaneAccess.
    filelist::FilePane* paneShowingArea(std::int32_t areaIndex) override;
    std::vector<filelist::FilePane*> panesShowingArea(std::int32_t areaIndex) override;
    void redrawPane(filelist::FilePane& pane) override;
    void redrawSortedPane(filelist::FilePane& pane) override;
    ScreenLock& screenLock() override { return context_.layer.screenLock(); }

  private:
    struct Rect {
        int left, top, right, bottom;
    };
    Rect homeRect(std::size_t pane) const;
    Rect designRect(std::size_t pane) const;
    void takeScreenSize();
    void makeMenuBar();
    void placePane(PaneView& view, const Rect& inner, std::uint8_t frameAttr);
    void reshapePane(PaneView& view, const Rect& inner);
    void frame(PaneView& view, std::uint8_t attr, bool activeTitle);

    PaneContext context_;
    ui::TextWindow menuBar_;
    std::array<PaneView, 2> views_;
    std::size_t active_ = 0;
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace quorbel
