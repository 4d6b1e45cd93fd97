// The archive contents window: lines cut to 79 and to 400, and the keys
// that move through them, read from the memory screen at every key.
#include "ui/dialogs/contents_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/memory_screen.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ui {
namespace {

std::string numberedLines(int count) {
    std::string output;
    for (int i = 0; i < count; ++i) {
        output += "line " + std::to_string(i) + "\r\n";
    }
    return output;
}

TEST(ContentsLines, LongLinesComeInPiecesOf79AndAtMost400LinesAreHeld) {
    const std::vector<std::string> lines = contentsLines(std::string(100, 'x') + "\nlast");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(79, 'x'));
    EXPECT_EQ(lines[1], std::string(21, 'x'));
    EXPECT_EQ(lines[2], "last");
    const std::vector<std::string> many = contentsLines(numberedLines(500));
    ASSERT_EQ(many.size(), 400u);
    EXPECT_EQ(many.back(), "line 399");
}

// The first and the last row of the window's interior as each key is read.
struct WindowRun {
    WindowRun() : screen(80, 25), layer(screen) { layer.initWindows(10); }

    std::vector<std::string> run(int lineCount, std::initializer_list<int> scans) {
        for (const int scan : scans) {
            screen.pushExtended(scan);
        }
        screen.pushKeys({keys::kEsc});
        std::vector<std::string> seen;
        screen.onRead([&seen](const platform::MemoryScreen& shown) {
            const std::string first = shown.rowText(4, 1, 8);
            const std::string last = shown.rowText(20, 1, 8);
            seen.push_back(first + "|" + last);
        });
        showContentsWindow(layer, contentsLines(numberedLines(lineCount)), "ARCHIVE.ZIP  ");
        return seen;
    }

    platform::MemoryScreen screen;
    WindowLayer layer;
};

TEST(ContentsWindow, KeysMoveThroughTheLinesAndStopAtTheEnds) {
    namespace k = keys;
    WindowRun thirty;
    EXPECT_EQ(thirty.run(30, {k::kEnd, k::kDown, k::kUp, k::kPgUp, k::kPgDn, k::kHome, k::kDown}),
              (std::vector<std::string>{
                  "line 0  |line 16 ",  // start
                  "line 13 |line 29 ",  // End
                  "line 13 |line 29 ",  // Down at the end: nothing
                  "line 12 |line 28 ",  // Up
                  "line 0  |line 16 ",  // PgUp: not below 0
                  "line 13 |line 29 ",  // PgDn: not beyond the end
                  "line 0  |line 16 ",  // Home
                  "line 1  |line 17 ",  // Down
              }));
    WindowRun ten;
    EXPECT_EQ(ten.run(10, {k::kPgDn, k::kEnd, k::kDown}),
              (std::vector<std::string>(4, "line 0  |        ")));
    WindowRun hundred;
    EXPECT_EQ(hundred.run(100, {k::kPgDn})[1], "line 16 |line 32 ");
}

TEST(ContentsWindow, TheTitleNamesTheArchiveAndEscClosesTheWindow) {
    WindowRun run;
    std::string title;
    run.screen.onRead([&title](const platform::MemoryScreen& shown) { title = shown.rowText(3); });
    run.screen.pushKeys({keys::kEsc});
    showContentsWindow(run.layer, {"only"}, "ARCHIVE.ZIP  ");
    EXPECT_NE(title.find("<esc> to cancel:  ARCHIVE.ZIP"), std::string::npos) << title;
    EXPECT_EQ(run.screen.rowText(4, 1, 4), "    ");
}

}  // namespace
}  // namespace quorbel::ui
