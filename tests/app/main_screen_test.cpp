// The main screen on a memory screen: pane geometry, the layout of long
// entries, the cursor and scrolling by entries, titles, colours, and the
// window commands.
#include "app/screen/main_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen/pane_layout.hpp"
#include "app/screen/pane_moves.hpp"
#include "filelist/entry_texts.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "support/app_fixture.hpp"

namespace quorbel {
namespace {

// The date and size texts are always the same; only the name, passed through fillName, the
// description and the status vary, and the status is kPresent unless a test gives another.
filelist::FileEntry fileEntry(const std::string& name, const std::string& description,
                              std::uint8_t status = filelist::kPresent) {
    filelist::FileEntry entry;
    entry.name = filelist::fillName(name);
    entry.dateText = "03/05/03";
    entry.sizeText = "   1234";
    entry.description = description;
    entry.status = status;
    return entry;
}

// The main screen alone, over the app's panes, its layer and its settings.
struct ScreenRun {
    // VerticalWindows is set before makeMainScreen so the first layout uses it. Both panes get an
    // area named ZIPS, which is why every title test can look for "ZIPS".
    explicit ScreenRun(int columns = 80, int rows = 25, bool vertical = false)
        : fixture(20, {columns, rows}) {
        config.VerticalWindows = vertical;
        fixture.addArea("ZIPS", "Compressed uploads");
        fixture.addArea("ZIPS", "Compressed uploads");
        fixture.makeMainScreen();
    }

    // Entries named F0.ZIP, F1.ZIP and on are appended without any drawing, so the callers call
    // showPanes afterwards.
    void fill(int pane, int entries, const std::string& description = "text") {
        filelist::FileList& list = panes[static_cast<std::size_t>(pane)].list;
        for (int i = 0; i < entries; ++i) {
            list.entries.push_back(fileEntry("F" + std::to_string(i) + ".ZIP", description));
        }
    }

    // Window origin and size come from the window layer for the window of the pane's view, not
    // from the view itself.
    ui::WindowPoint origin(int pane) { return layer.getWindowOrigin(main->view(pane).window); }
    ui::WindowSize size(int pane) { return layer.getWindowSize(main->view(pane).window); }

    // The reference members are bound in declaration order, so fixture must stay declared first:
    // each reference reads from the fixture that was already built.
    testing::AppRun fixture;
    platform::MemoryScreen& screen = *fixture.screen;
    ui::WindowLayer& layer = *fixture.app.windows;
    AppConfig& config = fixture.app.config;
    std::array<filelist::FilePane, 2>& panes = fixture.app.panes;
    std::unique_ptr<MainScreen>& main = fixture.app.mainScreen;
};

// entryRows takes the text, a width of 10, wrap, and a row limit of 10. For example, "AB
// CDEFGHIJKLM" breaks at the blank at index 2: "AB", then " CDEFGHIJK" with the blank at its
// start, then "LM". Without wrap only the first row is kept. A text of exactly 10 characters stays
// whole, and an empty text still gives one empty row.
TEST(PaneLayout, LongTextsBreakAtTheLastBlankWithinTheWidth) {
    struct Case {
        std::string text;
        bool wrap;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMNO", true, {"ABCDEFGHIJ", "KLMNO"}},
        {"AB CDEFGHIJKLM", true, {"AB", " CDEFGHIJK", "LM"}},
        {"ABCDEFGHIJ", true, {"ABCDEFGHIJ"}},
        {"AB CDEFGHIJKLM", false, {"AB"}},
        {"ABCDEFGHIJKLMNO", false, {"ABCDEFGHIJ"}},
        {"ABCDEFGHI KLMNO", true, {"ABCDEFGHI", " KLMNO"}},
        {"", true, {""}},
    };
    for (const Case& c : cases) {
        const auto rows = entryRows(c.text, 10, c.wrap, 10);
        EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.end()), c.rows) << c.text;
    }
    // A limit of 2 cuts a 26-letter text to two rows, although it would need three.
    EXPECT_EQ(entryRows("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, true, 2).size(), 2u)
        << "no more rows than the window has left";
}

// With 25 rows and the panes stacked, pane 1 is 78x9 at (1,2) and pane 2 is 78x11 at (1,13). Side
// by side, each pane is 38x22, at x 1 and 41. With 20 rows, the stacked panes shrink to heights 7
// and 8.
TEST(MainScreen, PanesTileTheScreenBelowTheMenuBar) {
    struct Case {
        int rows;
        bool vertical;
        ui::WindowPoint origin1, origin2;
        ui::WindowSize size1, size2;
    };
    const std::vector<Case> cases = {
        {25, false, {1, 2}, {1, 13}, {78, 9}, {78, 11}},
        {25, true, {1, 2}, {41, 2}, {38, 22}, {38, 22}},
        {20, false, {1, 2}, {1, 11}, {78, 7}, {78, 8}},
    };
    for (const Case& c : cases) {
        ScreenRun run(80, c.rows, c.vertical);
        EXPECT_EQ(run.origin(0), c.origin1) << c.rows << (c.vertical ? " side by side" : "");
        EXPECT_EQ(run.origin(1), c.origin2);
        EXPECT_EQ(run.size(0), c.size1);
        EXPECT_EQ(run.size(1), c.size2);
    }
}

// Nine rows and nine entries: the ninth lands on the last row and counts as cut off, so the cursor
// offset can reach 7 at most. Seven Downs reach offset 7. The eighth Down scrolls the list by one
// (topIndex 1) and puts the cursor on index 8. The bar's attribute is checked on screen row 9,
// because the pane starts at row 2.
TEST(MainScreen, TheCursorStopsAboveACutOffEntryAndScrollsByOne) {
    ScreenRun run;  // pane 1 has 9 rows
    run.config.ColourHighlight = 0x70;
    run.fill(0, 9);
    run.main->showPanes();
    PaneView& view = run.main->activeView();
    EXPECT_TRUE(view.full);
    EXPECT_EQ(maxCursor(view), 7) << "the ninth entry fills the last row: cut off";
    for (int i = 0; i < 7; ++i) {
        press(*run.main, goDown);
    }
    EXPECT_EQ(run.panes[0].cursorOffset, 7);
    press(*run.main, goDown);
    EXPECT_EQ(run.panes[0].topIndex, 1) << "scrolled by one entry";
    EXPECT_EQ(run.panes[0].cursorIndex(), 8) << "on the last entry";
    EXPECT_NE(view.endVisible, 0) << "the end of the list shows now";
    press(*run.main, goDown);
    EXPECT_EQ(run.panes[0].cursorIndex(), 8) << "Down on the last entry does nothing";
    EXPECT_EQ(run.screen.attrAt(1, 9), 0x7F) << "the bar on the eighth row";

    press(*run.main, goHome);
    EXPECT_EQ(run.panes[0].cursorIndex(), 0);
    press(*run.main, goUp);
    EXPECT_EQ(run.panes[0].cursorIndex(), 0);
    press(*run.main, goEnd);
    EXPECT_EQ(run.panes[0].cursorIndex(), 8);
}

// With 40 entries, PageDown makes entry 8, the one cut off on the first page, the new top. End
// puts the cursor on entry 39 with topIndex 32, so entries 32 to 39 fill eight rows and the ninth
// row stays empty.
TEST(MainScreen, PagingMovesByTheEntriesShown) {
    ScreenRun run;
    run.fill(0, 40);
    run.main->showPanes();
    press(*run.main, pageDown);
    EXPECT_EQ(run.panes[0].topIndex, 8) << "the cut-off entry becomes the first";
    EXPECT_EQ(run.panes[0].cursorOffset, 0);
    press(*run.main, pageUp);
    EXPECT_EQ(run.panes[0].topIndex, 0);
    press(*run.main, goEnd);
    EXPECT_EQ(run.panes[0].cursorIndex(), 39);
    EXPECT_EQ(run.panes[0].topIndex, 32) << "the last page leaves one empty row";
}

// A description of 141 characters wraps to three rows in 78 columns. So entry 0 takes rows 2 to 4,
// and entry 1 starts on row 5. Under the bar, each column takes its own colour together with the
// highlight 0x10 and 8: name at x 1, date at x 14, size at x 24, and description colour 7 at x 41.
TEST(MainScreen, TitlesColoursAndTheCursorBar) {
    ScreenRun run;
    run.config.ColourName = 2;
    run.config.ColourDate = 3;
    run.config.ColourSize = 4;
    run.config.ColourHighlight = 0x10;
    run.panes[0].list.totalText = " (1234k)";
    run.panes[0].showDate = true;
    run.panes[0].showSize = true;
    run.panes[0].wrap = true;
    // Three rows in 78 columns: the columns, then each run of letters.
    run.fill(0, 2, std::string(70, 'x') + " " + std::string(70, 'y'));
    run.main->showPanes();
    EXPECT_NE(run.screen.rowText(1).find("ZIPS: Compressed uploads  (1234k)"), std::string::npos)
        << run.screen.rowText(1);
    // Row 2 is the first entry's first row, with the bar.
    EXPECT_EQ(run.screen.attrAt(1, 2), (2 | 0x10 | 8)) << "name column under the bar";
    EXPECT_EQ(run.screen.attrAt(1 + 13, 2), (3 | 0x10 | 8)) << "date column";
    EXPECT_EQ(run.screen.attrAt(1 + 23, 2), (4 | 0x10 | 8)) << "size column";
    EXPECT_EQ(run.screen.attrAt(1 + 40, 3), (7 | 0x10 | 8)) << "the entry's second row";
    EXPECT_EQ(run.screen.attrAt(1 + 40, 4), (7 | 0x10 | 8)) << "and its third";
    EXPECT_EQ(run.screen.attrAt(1, 5), 2 + 8) << "the next entry, not under the bar";

    // After the switch the pane's title shows one blank before the total instead of two, and entry
    // 0 takes the attribute the test expects off the bar, 2 + 8.
    run.main->switchPane();
    EXPECT_NE(run.screen.rowText(1).find("ZIPS: Compressed uploads (1234k)"), std::string::npos)
        << "after Tab, one blank before the total";
    EXPECT_EQ(run.screen.attrAt(1, 2), 2 + 8) << "the bar left the inactive pane";
}

// growRight on a full-width pane stays at 78. Sixty shrinks stop at a width of 29, and ten bottom
// shrinks stop at a height of 6. Maximize gives 78x22 at (1,2), and half screen goes back to 78x9
// and draws the entries again.
TEST(MainScreen, WindowCommandsStopAtTheirLimitsAndComeBack) {
    ScreenRun run;
    run.fill(0, 3);
    run.main->showPanes();
    run.main->growRight();
    EXPECT_EQ(run.size(0).width, 78) << "the frame touches the screen's edge";
    for (int i = 0; i < 60; ++i) {
        run.main->shrinkRight();
    }
    EXPECT_EQ(run.size(0).width, 29) << "never narrower than 29";
    for (int i = 0; i < 10; ++i) {
        run.main->shrinkBottom();
    }
    EXPECT_EQ(run.size(0).height, 6);
    run.main->maximizePane();
    EXPECT_EQ(run.origin(0), (ui::WindowPoint{1, 2}));
    EXPECT_EQ(run.size(0), (ui::WindowSize{78, 22}));
    run.main->halfScreenPane();
    EXPECT_EQ(run.origin(0), (ui::WindowPoint{1, 2}));
    EXPECT_EQ(run.size(0), (ui::WindowSize{78, 9}));
    EXPECT_NE(run.screen.rowText(2).find("F0.ZIP"), std::string::npos) << "drawn again";
}

// Space marks the cursor entry and moves down, except on the last entry, where the cursor stays.
// Mark all lists 0, 1, 2 in order, and unmark all writes a blank in the mark column at x 1.
TEST(MainScreen, MarksShowInTheFirstColumn) {
    ScreenRun run;
    run.fill(0, 3);
    run.main->showPanes();
    press(*run.main, toggleMark);
    EXPECT_EQ(run.panes[0].list.marks, std::vector<std::int32_t>{0});
    EXPECT_EQ(run.screen.charAt(1, 2), '*');
    EXPECT_EQ(run.panes[0].cursorIndex(), 1) << "Space moves on";
    press(*run.main, goUp);
    press(*run.main, toggleMark);
    EXPECT_TRUE(run.panes[0].list.marks.empty());
    press(*run.main, markAll);
    EXPECT_EQ(run.panes[0].list.marks, (std::vector<std::int32_t>{0, 1, 2}));
    press(*run.main, unmarkAll);
    EXPECT_TRUE(run.panes[0].list.marks.empty());
    EXPECT_EQ(run.screen.charAt(1, 2), ' ');
    press(*run.main, goEnd);
    press(*run.main, toggleMark);
    EXPECT_EQ(run.panes[0].list.marks, std::vector<std::int32_t>{2}) << "the last entry marked";
    EXPECT_EQ(run.panes[0].cursorIndex(), 2) << "and the cursor stays on it";
}

}  // namespace
}  // namespace quorbel

namespace quorbel {
namespace {

// Scrolling moves rows and writes only what comes in; the picture must be
// the one a full drawing gives, wrapped entries and cut-off ones included.
TEST(MainScreen, ScrollingShowsWhatAFullDrawingShows) {
    // The picture holds screen rows 1 to 11, each as its text followed by one character per
    // attribute: the title row, pane 1's nine rows and the row below them. After each key it is
    // compared with a full redraw of the pane and its bar. Forty presses are more than the 29
    // moves the list allows, so the last presses check Down on the last entry, and then Up on the
    // first.
    ScreenRun run;
    run.config.ColourHighlight = 0x70;
    run.panes[0].wrap = true;
    filelist::FileList& list = run.panes[0].list;
    for (int i = 0; i < 30; ++i) {
        // For i = 0, 1, 2, 3, 4, words is 0, 2, 4, 1, 3. The extra words are 20, 23, 26 and 29
        // letters long, made of the letters a to d.
        const int words = (i * 7) % 5;  // 0 to 4 extra words: one to several rows
        std::string description = "entry " + std::to_string(i);
        for (int w = 0; w < words; ++w) {
            description += " " + std::string(20 + w * 3, static_cast<char>('a' + w));
        }
        list.entries.push_back(fileEntry("F" + std::to_string(i) + ".ZIP", description));
    }
    run.main->showPanes();
    const auto picture = [&] {
        std::vector<std::string> rows;
        for (int y = 1; y <= 11; ++y) {
            std::string row = run.screen.rowText(y);
            for (int x = 0; x < 80; ++x) {
                row += static_cast<char>(run.screen.attrAt(x, y));
            }
            rows.push_back(row);
        }
        return rows;
    };
    const auto redrawnWhole = [&] {
        PaneView& view = run.main->activeView();
        drawPane(run.main->context(), view);
        showCursorBar(run.main->context(), view, true);
        return picture();
    };
    for (int step = 0; step < 40; ++step) {
        press(*run.main, goDown);
        const auto scrolled = picture();
        EXPECT_EQ(scrolled, redrawnWhole()) << "after Down number " << step + 1;
    }
    EXPECT_EQ(run.panes[0].cursorIndex(), 29);
    for (int step = 0; step < 40; ++step) {
        press(*run.main, goUp);
        const auto scrolled = picture();
        EXPECT_EQ(scrolled, redrawnWhole()) << "after Up number " << step + 1;
    }
    EXPECT_EQ(run.panes[0].cursorIndex(), 0);
}

TEST(MainScreen, AWindowOfFiveRows) {
    ScreenRun run;
    run.fill(0, 5);
    run.main->showPanes();
    for (int i = 0; i < 4; ++i) {
        run.main->shrinkBottom();
    }
    PaneView& view = run.main->activeView();
    // Four bottom shrinks reach a view height of 6, and a fifth leaves it at 6.
    ASSERT_EQ(view.height, 6);
    run.main->shrinkBottom();
    ASSERT_EQ(view.height, 6) << "no lower than six rows";
    // Six rows, six one-row entries: the sixth fills the last row (cut off).
    run.panes[0].list.entries.push_back(fileEntry("F5.ZIP", "text"));
    press(*run.main, goHome);
    EXPECT_EQ(maxCursor(view), 4);
    for (int i = 0; i < 5; ++i) {
        press(*run.main, goDown);
    }
    // Four Downs reach offset 4; the fifth scrolls by one entry and keeps the cursor on the fifth
    // row.
    EXPECT_EQ(run.panes[0].topIndex, 1) << "scrolled by one entry";
    EXPECT_EQ(run.panes[0].cursorOffset, 4) << "on the sixth entry, on the fifth row";
    EXPECT_NE(view.endVisible, 0) << "the last row is empty: the end shows";
}

// The comment is 121 characters long. With WRAPCOMMENTS it takes two rows, so the file entry after
// it starts on row 2; without it the comment takes one row, and the file entry starts on row 1.
TEST(MainScreen, CommentsWrapOnlyWithWrapComments) {
    for (const bool wrapComments : {false, true}) {
        ScreenRun run;
        run.config.WRAPCOMMENTS = wrapComments;
        run.panes[0].wrap = true;
        run.panes[0].list.entries.push_back(
            filelist::makeCommentEntry(std::string(60, 'c') + " " + std::string(60, 'd'), 0));
        run.fill(0, 1);
        run.main->showPanes();
        PaneView& view = run.main->activeView();
        ASSERT_EQ(view.firstRows.size(), 2u);
        EXPECT_EQ(view.firstRows[1], wrapComments ? 2 : 1);
    }
}

}  // namespace
}  // namespace quorbel

namespace quorbel {
namespace {

// Twelve Downs put the cursor on entry 12 before each resize.
TEST(MainScreen, ANewTerminalSizeLaysTheScreenOutAgain) {
    ScreenRun run;
    run.fill(0, 30);
    run.fill(1, 3);
    run.main->showPanes();
    for (int i = 0; i < 12; ++i) {
        press(*run.main, goDown);
    }
    struct Case {
        int columns, rows;
        ui::WindowSize pane1, pane2;
    };
    // 100x30 gives panes of 98x12 and 98x13, and 80x12 gives 78x3 and 78x4. Going back to 80x25
    // gives the first layout again, 78x9 and 78x11.
    for (const Case& c : std::vector<Case>{{100, 30, {98, 12}, {98, 13}},
                                           {80, 12, {78, 3}, {78, 4}},
                                           {80, 25, {78, 9}, {78, 11}}}) {
        // The resize is queued as a key, which nextKey returns as an extended kScanResize; only
        // relayout then lays the screen out again.
        run.screen.pushResize(c.columns, c.rows);
        const auto key = run.layer.nextKey(true);
        ASSERT_TRUE(key && key->isExtended(platform::kScanResize));
        run.main->relayout();
        EXPECT_EQ(run.size(0), c.pane1) << c.columns << "x" << c.rows;
        EXPECT_EQ(run.size(1), c.pane2);
        EXPECT_EQ(run.screen.attrAt(c.columns - 1, 0), 0x70) << "the menu bar spans the screen";
        EXPECT_NE(run.screen.rowText(1).find("ZIPS: Compressed"), std::string::npos)
            << run.screen.rowText(1);
        const int cursor = run.panes[0].cursorIndex();
        EXPECT_EQ(cursor, 12) << "the cursor stays on its entry where it fits";
        // Even at 12 rows the cursor stays on entry 12, and its offset stays within what the
        // smaller pane allows.
        EXPECT_LE(run.panes[0].cursorOffset, maxCursor(run.main->view(0)));
    }
}

}  // namespace
}  // namespace quorbel
