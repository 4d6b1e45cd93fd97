#include "platform/terminal/terminal_renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/cp437.hpp"

namespace quorbel::platform {
namespace {

// Capabilities that write nothing of their own: what remains of the output
// is exactly the glyphs of the cells.
TerminalCapabilities silentCapabilities() {
    TerminalCapabilities caps;
    caps.moveTo = [](int, int) { return std::string(); };
    caps.colours = 16;
    return caps;
}

void putText(CellGrid& grid, int x, int y, const std::string& text, std::uint8_t attr = 0x07) {
    for (char c : text) {
        grid.set(x++, y, Cell{static_cast<std::uint8_t>(c), attr});
    }
}

std::string renderRow(const std::string& text) {
    CellGrid grid(static_cast<int>(text.size()), 1);
    putText(grid, 0, 0, text);
    TerminalRenderer renderer(silentCapabilities(), grid.columns(), 1);
    return renderer.render(grid, CursorState{}, grid.columns(), 1);
}

// True when a terminal reading the bytes as UTF-8 would meet a control
// character: a C0 byte, DEL, or a C1 code point (U+0080 to U+009F).
bool holdsControl(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
        if (byte == 0xC2 && i + 1 < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

TEST(TerminalRenderer, HostileTextsReachTheTerminalAsGlyphsOnly) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"\x1b[2J", "\u2190[2J"},                      // clear screen
        {"\x1b]0;PWNED\x07", "\u2190]0;PWNED\u2022"},  // window title
        {"\x9b"
         "31m",
         "\u00a2"
         "31m"},                             // 8-bit CSI
        {"a\rb", "a\u266ab"},                // carriage return
        {"a\bb", "a\u25d8b"},                // backspace
        {"\n\t\x7f", "\u25d9\u25cb\u2302"},  // line feed, tab, DEL
        {std::string("\x00\x01\x1f", 3), " \u263a\u25bc"},
        {"\x90P\x9d\x9c", "\u00c9P\u00a5\u00a3"},  // DCS, OSC, ST as 8-bit bytes
    };
    for (const Case& c : cases) {
        const std::string out = renderRow(c.text);
        EXPECT_EQ(out, c.shown);
        EXPECT_FALSE(holdsControl(out)) << c.shown;
    }
}

TEST(TerminalRenderer, EveryByteHasAPrintableGlyph) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string_view glyph = cp437Glyph(static_cast<std::uint8_t>(byte));
        EXPECT_FALSE(glyph.empty()) << byte;
        EXPECT_FALSE(holdsControl(std::string(glyph))) << byte;
    }
    EXPECT_EQ(cp437Glyph(0xC9), "\u2554");
    EXPECT_EQ(cp437Glyph(0xB0), "\u2591");
    EXPECT_EQ(cp437Glyph('A'), "A");
    EXPECT_EQ(cp437FromCodePoint(U'\u00e9'), 0x82);
    EXPECT_EQ(cp437FromCodePoint(U'\u263a'), -1) << "no control code from typed text";
}

TEST(TerminalRenderer, OnlyChangedCellsAreSentAgain) {
    CellGrid grid(10, 3);
    putText(grid, 0, 0, "abc");
    TerminalRenderer renderer(ansiCapabilities(), 10, 3);
    const std::string first = renderer.render(grid, CursorState{}, 10, 3);
    EXPECT_NE(first.find("abc"), std::string::npos);
    grid.clearDamage();

    EXPECT_EQ(renderer.render(grid, CursorState{}, 10, 3), "") << "nothing changed";

    grid.set(5, 2, Cell{'Z', 0x07});
    grid.set(1, 0, Cell{'b', 0x07});  // the same as before
    EXPECT_EQ(renderer.render(grid, CursorState{}, 10, 3), "\x1b[3;6HZ");
    grid.clearDamage();

    renderer.invalidate();
    const std::string all = renderer.render(grid, CursorState{}, 10, 3);
    EXPECT_NE(all.find("abc"), std::string::npos) << "after a resize every cell again";
}

TEST(TerminalRenderer, PcColoursBecomeTerminalColours) {
    struct Case {
        std::uint8_t attr;
        int colours;
        std::string sequence;
    };
    const std::vector<Case> cases = {
        {0x07, 16, "\x1b[0m\x1b[37m\x1b[40m"},
        {0x1E, 16, "\x1b[0m\x1b[93m\x1b[44m"},        // yellow on blue
        {0x9E, 16, "\x1b[0m\x1b[93m\x1b[44m"},        // the blink bit is ignored
        {0x4C, 16, "\x1b[0m\x1b[91m\x1b[41m"},        // light red on red
        {0x74, 16, "\x1b[0m\x1b[31m\x1b[47m"},        // red on light grey
        {0x1E, 8, "\x1b[0m\x1b[1m\x1b[33m\x1b[44m"},  // bright as bold
        {0x70, 0, "\x1b[0m\x1b[7m"},                  // no colours: reversed
    };
    for (const Case& c : cases) {
        TerminalCapabilities caps = ansiCapabilities();
        caps.colours = c.colours;
        CellGrid grid(1, 1);
        grid.set(0, 0, Cell{'x', c.attr});
        TerminalRenderer renderer(caps, 1, 1);
        EXPECT_EQ(renderer.render(grid, CursorState{}, 1, 1),
                  "\x1b[?25l\x1b[1;1H" + c.sequence + "x")
            << int{c.attr} << "/" << c.colours;
    }
}

TEST(TerminalRenderer, NothingIsWrittenOutsideASmallerTerminal) {
    CellGrid grid(20, 10);
    for (int y = 0; y < 10; ++y) {
        putText(grid, 0, y, std::string(20, 'x'));
    }
    TerminalCapabilities caps = ansiCapabilities();
    std::vector<std::pair<int, int>> moves;
    caps.moveTo = [&](int x, int y) {
        moves.emplace_back(x, y);
        return std::string();
    };
    TerminalRenderer renderer(caps, 20, 10);
    const std::string out = renderer.render(grid, CursorState{true, 15, 8}, 12, 6);
    ASSERT_FALSE(moves.empty());
    for (const auto& [x, y] : moves) {
        EXPECT_LT(x, 12);
        EXPECT_LT(y, 6);
    }
    EXPECT_EQ(out.find("\x1b[?25h"), std::string::npos) << "the cursor is off the screen";
}

TEST(TerminalRenderer, TheCursorIsPlacedAndShownLast) {
    CellGrid grid(10, 3);
    putText(grid, 0, 1, "ab");
    TerminalRenderer renderer(ansiCapabilities(), 10, 3);
    std::string out = renderer.render(grid, CursorState{true, 2, 1}, 10, 3);
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h") << "shown after drawing";
    grid.clearDamage();
    EXPECT_EQ(renderer.render(grid, CursorState{true, 3, 1}, 10, 3), "\x1b[2;4H");
    EXPECT_EQ(renderer.render(grid, CursorState{}, 10, 3), "\x1b[?25l");
}

TEST(TerminalRenderer, TheLastCellIsLeftAloneWhereItWouldScroll) {
    CellGrid grid(3, 2);
    putText(grid, 0, 1, "xyz");
    TerminalCapabilities caps = silentCapabilities();
    caps.lastCellScrolls = true;
    TerminalRenderer renderer(caps, 3, 2);
    EXPECT_EQ(renderer.render(grid, CursorState{}, 3, 2), "   xy");
}

// The two halves of a wide character, as the window layer writes them.
void putWide(CellGrid& grid, int x, int y, char32_t codePoint) {
    Cell left{'?', 0x07};
    left.glyph = static_cast<std::uint32_t>(codePoint) | Cell::kWideLeft;
    Cell right = left;
    right.glyph = static_cast<std::uint32_t>(codePoint) | Cell::kWideRight;
    grid.set(x, y, left);
    grid.set(x + 1, y, right);
}

std::string movesShown(const std::string& out) {
    std::string shown;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '@') {
            shown += '@';
            shown += out[++i];
            continue;
        }
        shown += out[i];
    }
    return shown;
}

TEST(TerminalRenderer, AWideCharacterIsSentOnceAndItsHalvesNeverAlone) {
    TerminalCapabilities caps = silentCapabilities();
    // "@n" marks a cursor move to column n, so the test sees where each
    // character is written.
    caps.moveTo = [](int x, int) { return "@" + std::to_string(x); };
    CellGrid grid(6, 1);
    putText(grid, 0, 0, "a");
    putWide(grid, 1, 0, U'\u65e5');
    putText(grid, 3, 0, "bcd");
    TerminalRenderer renderer(caps, 6, 1);
    EXPECT_EQ(movesShown(renderer.render(grid, CursorState{}, 6, 1)), "@0a\u65e5bcd")
        << "the character after a wide one needs no move";

    // Its right half written over: the left half cannot show alone.
    grid.clearDamage();
    putText(grid, 2, 0, "x");
    EXPECT_EQ(renderer.render(grid, CursorState{}, 6, 1), "@1 x");

    // A wide character written over a narrow one and the left half of
    // another wide one: that one's right half shows blank.
    grid.clearDamage();
    putWide(grid, 3, 0, U'\u672c');
    EXPECT_EQ(renderer.render(grid, CursorState{}, 6, 1), "\u672c") << "the cursor stood there";
    grid.clearDamage();
    putWide(grid, 3, 0, U'\u672c');
    EXPECT_EQ(renderer.render(grid, CursorState{}, 6, 1), "") << "nothing changed";
    putWide(grid, 2, 0, U'\u8a9e');
    EXPECT_EQ(renderer.render(grid, CursorState{}, 6, 1), "@2\u8a9e ");
}

TEST(TerminalRenderer, AWideCharacterAtTheEdgeOrHalfCoveredShowsBlank) {
    CellGrid grid(3, 1);
    Cell left{'?', 0x07};
    left.glyph = U'\u65e5' | Cell::kWideLeft;
    grid.set(2, 0, left);  // no room for its right half
    TerminalRenderer renderer(silentCapabilities(), 3, 1);
    EXPECT_EQ(renderer.render(grid, CursorState{}, 3, 1), "   ");
}

}  // namespace
}  // namespace quorbel::platform
