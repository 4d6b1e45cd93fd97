// Lists that hold code-page-437 and UTF-8 lines side by side, on the memory
// screen of a UTF-8 terminal at 80 columns: each line is read as what it is,
// each character takes the cells it takes, and the pane's columns line up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen/main_screen.hpp"
#include "app/screen/pane_layout.hpp"
#include "core/text/line_encoding.hpp"
#include "core/text/shown_text.hpp"
#include "filelist/entry_texts.hpp"
#include "support/app_fixture.hpp"

namespace quorbel {
namespace {

using text::Encoding;

filelist::FileEntry fileEntry(const std::string& name, const std::string& description) {
    filelist::FileEntry entry;
    entry.name = filelist::fillName(name);
    entry.description = description;
    entry.status = filelist::kPresent;
    return entry;
}

struct MixedRun {
    MixedRun() : fixture(20, {80, 25}) {
        fixture.addArea("MIXED", "Old and new");
        fixture.addArea("MIXED", "Old and new");
        fixture.makeMainScreen();
        fixture.app.windows->setUnicode(true);
    }
    void show(const std::vector<std::string>& descriptions, bool wrap) {
        filelist::FilePane& pane = fixture.app.panes[0];
        pane.wrap = wrap;
        for (const std::string& description : descriptions) {
            pane.list.entries.push_back(fileEntry("F.ZIP", description));
        }
        fixture.app.mainScreen->showPanes();
    }
    // Pane 1's inner row (from 0) as the terminal shows it, 78 cells.
    std::string row(int y) const { return fixture.screen->rowShown(2 + y, 1, 78); }

    testing::AppRun fixture;
};

// The row of an entry named F.ZIP: the mark column, the name filled out,
// the description's characters, blanks to the pane's edge.
std::string paneRow(const std::string& shown, int cells) {
    return " F.ZIP        " + shown + std::string(static_cast<std::size_t>(78 - 14 - cells), ' ');
}

struct LineCase {
    const char* what;
    std::string bytes;
    Encoding encoding;
    std::string shown;  // as UTF-8
    int cells;
};

// The lines a mixed list holds. A code-page-437 line can be valid UTF-8 by
// accident only when its every byte above 127 stands in a pair (or triple)
// of a lead byte 0xC2-0xF4 (box drawing, blocks, Greek) followed by bytes
// 0x80-0xBF (accented letters, shades, single lines): "█░" is one. An
// accented letter alone, a box of two or more horizontal lines, or "▓█" all
// break it, so real code-page-437 lines almost never are; the rare one
// shows as UTF-8 and its bytes stay as they are.
const std::vector<LineCase>& lineCases() {
    static const std::vector<LineCase> cases = {
        {"box art", "\xC9\xCD\xCD\xBB Box \xB3\xB0\xB1\xB2\xDB", Encoding::kCp437,
         "\u2554\u2550\u2550\u2557 Box \u2502\u2591\u2592\u2593\u2588", 14},
        {"code page 437 accents", "Caf\x82 cr\x8Ame", Encoding::kCp437, "Caf\u00e9 cr\u00e8me", 10},
        {"ASCII", "Plain text", Encoding::kCp437, "Plain text", 10},
        {"UTF-8 accents", "Caf\xC3\xA9 cr\xC3\xA8me \xC3\x89T\xC3\x89", Encoding::kUtf8,
         "Caf\u00e9 cr\u00e8me \u00c9T\u00c9", 14},
        {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ok", Encoding::kUtf8, "\u65e5\u672c\u8a9e ok",
         9},
        {"combining, composed", "e\xCC\x81t\xC3\xA9", Encoding::kUtf8, "\u00e9t\u00e9", 3},
        {"combining, no composed form", "q\xCC\x83!", Encoding::kUtf8, "q\u0303!", 2},
        {"emoji", "\xF0\x9F\x91\x8D good", Encoding::kUtf8, "\U0001F44D good", 7},
        {"invalid UTF-8", "\xC3\x28 bad \xE9t\xE9", Encoding::kCp437, "\u251c( bad \u0398t\u0398",
         10},
        {"control and zero-width in UTF-8",
         "\x01 a\xE2\x80\x8B"
         "b\xC2\x85\xC3\xA9",
         Encoding::kUtf8, "\u263a a\ufffdb\ufffd\u00e9", 7},
        {"code page 437 by accident", "\xDB\xB0", Encoding::kUtf8, "\u06f0", 1},
    };
    return cases;
}

TEST(MixedEncodings, EachLineIsReadAsWhatItIsAndShowsInItsCells) {
    std::vector<std::string> descriptions;
    for (const LineCase& c : lineCases()) {
        EXPECT_EQ(text::lineEncoding(c.bytes), c.encoding) << c.what;
        EXPECT_EQ(text::shownWidth(c.bytes, true), c.cells) << c.what;
        descriptions.push_back(c.bytes);
    }
    // Pane 1 has nine rows: the cases in two screens.
    for (std::size_t first = 0; first < lineCases().size(); first += 9) {
        MixedRun part;
        std::vector<std::string> some(descriptions.begin() + static_cast<std::ptrdiff_t>(first),
                                      descriptions.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                 first + 9, descriptions.size())));
        part.show(some, false);
        for (std::size_t i = 0; i < some.size(); ++i) {
            const LineCase& c = lineCases()[first + i];
            EXPECT_EQ(part.row(static_cast<int>(i)), paneRow(c.shown, c.cells)) << c.what;
        }
    }
}

TEST(MixedEncodings, WithoutAUtf8TerminalEveryLineShowsAsCodePage437) {
    MixedRun run;
    run.fixture.app.windows->setUnicode(false);
    run.show({"Caf\xC3\xA9", "\xE6\x97\xA5"}, false);
    EXPECT_EQ(run.row(0), paneRow("Caf\u251c\u2310", 5));
    EXPECT_EQ(run.row(1), paneRow("\u00b5\u00f9\u00d1", 3));
    for (int x = 0; x < 80; ++x) {
        EXPECT_FALSE(run.fixture.screen->cellAt(x, 2).isUnicode()) << x;
    }
}

TEST(MixedEncodings, WideCharactersWrapBetweenCharacters) {
    // The row breaks at the name's last fill blank; the next row holds that
    // blank and 38 wide characters (77 cells): the 39th does not fit in the
    // last cell and begins the third row.
    std::string line;
    std::string shown38;
    for (int i = 0; i < 40; ++i) {
        line += "\xE6\x97\xA5";
        if (i < 38) {
            shown38 += "\u65e5";
        }
    }
    MixedRun run;
    run.show({line}, true);
    EXPECT_EQ(run.row(0), " F.ZIP       " + std::string(65, ' '));
    EXPECT_EQ(run.row(1), " " + shown38 + " ");
    EXPECT_EQ(run.row(2), "\u65e5\u65e5" + std::string(74, ' '));
    EXPECT_TRUE(run.fixture.screen->cellAt(2, 3 + 0).isWideLeft());
    EXPECT_TRUE(run.fixture.screen->cellAt(3, 3 + 0).isWideRight());
}

TEST(MixedEncodings, ExtendedLinesAreDecidedOneByOne) {
    // A UTF-8 first line and a code-page-437 second line in one entry.
    MixedRun run;
    run.show({"Caf\xC3\xA9\n \x82t\x82"}, false);
    EXPECT_EQ(run.row(0), paneRow("Caf\u00e9\u25d9 \u00e9t\u00e9", 9));
}

TEST(ShownRows, CellsCountAndRowsBreakAtTheLastBlankThatFits) {
    struct Case {
        std::string text;
        bool wrap;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage", true, {"\xC3\xA9t\xC3\xA9 \xC3\xA0 la", " plage"}},
        {"\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5",
         true,
         {"\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", "\xE6\x97\xA5"}},
        {"a\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5"
         "b",
         true,
         {"a\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5",
          "\xE6\x97\xA5"
          "b"}},
        {"e\xCC\x81"
         "eeeeeeeee"
         "e\xCC\x81",
         true,
         {"e\xCC\x81"
          "eeeeeeeee",
          "e\xCC\x81"}},
        {"\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage", false, {"\xC3\xA9t\xC3\xA9 \xC3\xA0 la"}},
    };
    for (const Case& c : cases) {
        const text::ShownChars chars = text::shownChars(c.text, true);
        std::vector<std::string> rows;
        for (const CharRange& range : shownRows(chars, 10, c.wrap, 10)) {
            const std::size_t from =
                range.first < chars.size() ? chars[range.first].begin : c.text.size();
            const std::size_t to =
                range.second < chars.size() ? chars[range.second].begin : c.text.size();
            rows.push_back(c.text.substr(from, to - from));
        }
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

// The one-pass decoding the pane draws with says what showsBytePerCell
// says and gives what shownChars gives: a line that turns out not to be
// UTF-8 part way goes in as code page 437 whole, lines are decided one by
// one, and the buffer is reused from text to text.
TEST(DecodeShown, AgreesWithTheLineByLineDecision) {
    const std::vector<std::string> texts = {
        "plain ASCII",
        "Caf\x82 in code page 437",
        "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5 e\xCC\x81",
        "valid \xC3\xA9 then not \x82 here",
        "cp437 \x82\n + \xC3\xA9t\xC3\xA9 in UTF-8",
        "\xC3\xA9\n + \x90 back to cp437",
        "\xE6\x97",
        "",
    };
    text::ShownChars reused;
    for (const std::string& text : texts) {
        const bool decoded = text::decodeShown(text, reused);
        EXPECT_EQ(decoded, !text::showsBytePerCell(text, true)) << text;
        if (!decoded) {
            EXPECT_TRUE(reused.empty()) << text;
            continue;
        }
        const text::ShownChars expected = text::shownChars(text, true);
        ASSERT_EQ(reused.size(), expected.size()) << text;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(reused[i].begin, expected[i].begin) << text << " at " << i;
            EXPECT_EQ(reused[i].length, expected[i].length) << text << " at " << i;
            EXPECT_EQ(reused[i].cells, expected[i].cells) << text << " at " << i;
            EXPECT_TRUE(reused[i].look == expected[i].look) << text << " at " << i;
        }
    }
}

// A line that is UTF-8 up to a stray byte shows a byte a cell throughout.
TEST(DecodeShown, ALineNotUtf8ToItsEndShowsAByteACell) {
    const std::string text = "\xC3\xA9 then \x82";
    text::ShownChars chars;
    ASSERT_FALSE(text::decodeShown(text, chars));
    const text::ShownChars shown = text::shownChars(text, true);
    ASSERT_EQ(shown.size(), text.size());
    EXPECT_EQ(shown[0].look.ch, 0xC3);
}

}  // namespace
}  // namespace quorbel
