// bench_main_screen: what keys on the main screen cost. Draws a pane over a
// list of N entries on a screen that renders through the terminal renderer
// (so the bytes a terminal would get are counted), then presses a fixed
// series of keys. Prints the bytes written for a Down that scrolls and for a
// PgDn; run under callgrind for instruction counts per list length.
//   bench_main_screen ENTRIES COLUMNS ROWS [KEYS] [utf8]
// KEYS: how many times each of Down, PgDn and End is pressed (default 50).
// With utf8 the descriptions are UTF-8 (accents, a wide character) on a
// UTF-8 terminal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/screen/main_screen.hpp"
#include "app/screen/pane_moves.hpp"
#include "filelist/entry_texts.hpp"
#include "platform/terminal/terminal_renderer.hpp"

namespace {

using namespace quorbel;

// A screen that keeps nothing but counts what a terminal would be sent.
class CountingScreen final : public platform::Screen {
  public:
    CountingScreen(int columns, int rows)
        : columns_(columns), rows_(rows), renderer_(platform::ansiCapabilities(), columns, rows) {}
    int columns() const override { return columns_; }
    int rows() const override { return rows_; }
    void show(const platform::CellGrid& grid, const platform::CursorState& cursor) override {
        bytes += renderer_.render(grid, cursor, columns_, rows_).size();
        ++writes;
    }
    std::optional<platform::KeyEvent> nextKey(bool) override { return std::nullopt; }
    bool showsUtf8() const override { return utf8; }

    std::size_t bytes = 0;
    int writes = 0;
    bool utf8 = false;

  private:
    int columns_;
    int rows_;
    platform::TerminalRenderer renderer_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ENTRIES COLUMNS ROWS [KEYS] [utf8]\n", argv[0]);
        return 2;
    }
    const int entries = std::atoi(argv[1]);
    const int columns = std::atoi(argv[2]);
    const int rows = std::atoi(argv[3]);
    const int keys = argc > 4 ? std::atoi(argv[4]) : 50;
    const bool utf8 = argc > 5 && std::string(argv[5]) == "utf8";

    CountingScreen screen(columns, rows);
    screen.utf8 = utf8;
    ui::WindowLayer layer(screen);
    layer.initWindows(10);
    AppConfig config;
    config.ColourHighlight = 0x10;
    AreaTable areas(2);
    areas[0].areaName = "BENCH";
    areas[0].areaTitle = "Generated";
    std::array<filelist::FilePane, 2> panes;
    for (int i = 0; i < entries; ++i) {
        filelist::FileEntry entry;
        entry.name = filelist::fillName("FILE" + std::to_string(i) + ".ZIP");
        entry.dateText = "03/05/03";
        entry.sizeText = "  12345";
        entry.description = utf8 ? "Une description g\xC3\xA9n\xC3\xA9r\xC3\xA9"
                                   "e, "
                                   "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5, num\xC3\xA9ro " +
                                       std::to_string(i)
                                 : "A generated file with a description of some length, number " +
                                       std::to_string(i);
        entry.status = filelist::kPresent;
        panes[0].list.entries.push_back(std::move(entry));
    }
    MainScreen main(PaneContext{layer, config, areas}, panes);
    main.showPanes();

    // Each key is handled under one hold of the screen lock, as the key
    // loop does: one frame per key.
    const auto pressKey = [&](PaneCommand key) {
        ScreenLockGuard oneFrame(layer.screenLock());
        press(main, key);
    };
    // One Down that scrolls: the cursor at the bottom of the pane first.
    for (int i = 0; i < 40; ++i) {
        pressKey(goDown);
    }
    std::size_t before = screen.bytes;
    pressKey(goDown);
    const std::size_t scrollBytes = screen.bytes - before;
    before = screen.bytes;
    pressKey(pageDown);
    const std::size_t pageBytes = screen.bytes - before;

    pressKey(goHome);
    for (int i = 0; i < keys; ++i) {
        pressKey(goDown);
        pressKey(pageDown);
        pressKey(goEnd);
        pressKey(goHome);
    }
    std::printf("%d entries, %dx%d: Down that scrolls %zu bytes, PgDn %zu bytes, %d writes\n",
                entries, columns, rows, scrollBytes, pageBytes, screen.writes);
    return 0;
}
