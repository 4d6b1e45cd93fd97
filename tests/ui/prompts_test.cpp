// inputLine, askFileName and chooseArchiveType driven by scripted keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_config.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "ui/dialogs/archive_type_chooser.hpp"
#include "ui/dialogs/file_name_prompt.hpp"
#include "ui/key_names.hpp"
#include "ui/line_input.hpp"
#include "ui/screen_text.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {
namespace {

using testing::screenRow;

// Each test gets a fresh 80 x 25 screen with the layer's windows initialised before any dialog
// runs.
class PromptTest : public ::testing::Test {
  protected:
    PromptTest() : screen(80, 25), layer(screen) { layer.initWindows(10); }

    platform::MemoryScreen screen;
    WindowLayer layer;
};

// Size 13 allows 12 characters, so the 13th typed key, 'M', is read but neither stored nor echoed.
// The old buffer contents are replaced, not appended to. Echo starts at window column 2, which is
// screen column 12.
TEST_F(PromptTest, InputLineTakesAtMostSizeMinusOneCharacters) {
    const TextWindow window = layer.createWindow(10, 10, 30, 10, kNoBorder, 0x0F, 0x0F);
    layer.openWindow(window);
    std::string buffer = "old contents";
    screen.pushText("ABCDEFGHIJKLM");
    screen.pushKeys({keys::kEnter});
    inputLine(layer, window, buffer, 2, 0, 13);
    EXPECT_EQ(buffer, "ABCDEFGHIJKL");
    EXPECT_EQ(screenRow(screen, 10, 10, 16), "  ABCDEFGHIJKL  ") << "the 13th was not echoed";
    EXPECT_EQ(screen.keysLeft(), 0u);
}

TEST_F(PromptTest, InputLineInAUtf8TerminalTakesAnyCharacter) {
    layer.setUnicode(true);
    const TextWindow window = layer.createWindow(0, 0, 19, 0, kNoBorder, 0x0F, 0x0F);
    layer.openWindow(window);
    // a and é in code page 437, then ł: the line becomes UTF-8; Backspace
    // takes back the ł whole.
    for (const char32_t ch : {U'a', U'\u00e9', U'\u0142', U'\u0142'}) {
        screen.pushTyped(ch);
    }
    screen.pushKeys({keys::kBackspace, keys::kEnter});
    std::string buffer;
    inputLine(layer, window, buffer, 0, 0, 20);
    // The stored line is UTF-8, and the two typed ł were reduced to one by Backspace.
    EXPECT_EQ(buffer, "a\xC3\xA9\xC5\x82");
    EXPECT_EQ(screen.rowShown(0, 0, 5), "a\u00e9\u0142  ");
    // Without a character the code page lacks the line stays code page 437,
    // and the size counts bytes: a two-byte character that would pass it
    // is not taken.
    screen.pushTyped(U'\u00e9');
    screen.pushKeys({keys::kEnter});
    inputLine(layer, window, buffer, 0, 0, 20);
    EXPECT_EQ(buffer, "\x82");
    screen.pushText("abc");
    screen.pushTyped(U'\u0142');
    screen.pushKeys({keys::kEnter});
    // "abc" is 3 bytes and ł adds 2 more, making 5. That is over the 4 bytes a size of 5 allows,
    // so the ł is refused and the line stays "abc".
    inputLine(layer, window, buffer, 0, 0, 5);
    EXPECT_EQ(buffer, "abc");
}

// Each case lists raw codes pushed one by one. A 0 is followed by a scan code, so the pair forms
// one extended key.
TEST_F(PromptTest, InputLineEditsAndIgnoresExtendedKeys) {
    struct Case {
        std::vector<int> codes;  // 0 is followed by a scan code
        std::string result;
        std::string echoed;
    };
    // Backspace on an empty line does nothing. Esc leaves the buffer empty while the typed text
    // stays on screen. Arrows, F1 and Del are read and ignored. Code 1 is stored as typed.
    const std::vector<Case> cases = {
        {{keys::kBackspace, 'a', 'b', keys::kBackspace, 'c', keys::kEnter}, "ac", "ac   "},
        {{'a', 'b', 'c', keys::kEsc}, "", "abc  "},
        {{0, keys::kUp, 0, keys::kF1, 'x', 0, keys::kLeft, 0, keys::kDel, keys::kEnter},
         "x",
         "x    "},
        {{1, 'q', keys::kEnter}, "\x01q", "\x01q   "},  // control codes are taken as typed
    };
    for (const Case& c : cases) {
        // A fresh five-column window per case, so the echo check covers exactly columns 0 to 4.
        const TextWindow window = layer.createWindow(0, 0, 4, 0, kNoBorder, 0x0F, 0x0F);
        layer.openWindow(window);
        for (int code : c.codes) {
            screen.pushKeys({code});
        }
        std::string buffer;
        inputLine(layer, window, buffer, 0, 0, 9);
        EXPECT_EQ(buffer, c.result);
        EXPECT_EQ(screen.rowText(0, 0, 5), c.echoed);
        EXPECT_EQ(screen.keysLeft(), 0u);
        // inputLine never read past the end of the queued keys.
        EXPECT_EQ(screen.overReads(), 0);
        // Closing and deleting the window frees its slot before the next case creates another.
        layer.closeWindow(window);
        layer.deleteWindow(window);
    }
}

// The box is sampled on the first key read, while it is open and empty. Rows 11 to 13, columns 33
// to 47, cover the whole frame.
TEST_F(PromptTest, FileNamePromptShowsTheOldNameAndTheCursor) {
    std::vector<std::string> seen;
    platform::CursorState cursorWhileTyping;
    screen.onRead([&](const platform::MemoryScreen& s) {
        if (seen.empty()) {
            for (int y = 11; y <= 13; ++y) {
                seen.push_back(screenRow(s, y, 33, 15));
            }
            cursorWhileTyping = s.cursor();
        }
    });
    screen.pushText("NEW.ZIP");
    screen.pushKeys({keys::kEnter});
    std::string buffer = "C:\\FILES\\OLD.ZIP";
    // The typed name is both returned and written back into the buffer. The box title showed only
    // the old name's last part, without the directory.
    EXPECT_EQ(askFileName(layer, buffer), "NEW.ZIP");
    EXPECT_EQ(buffer, "NEW.ZIP");
    // Interior columns 34 to 46 on row 12; the framed title centred.
    const std::vector<std::string> expected = {
        "<=={OLD.ZIP}==>",
        "|             |",
        "[=============]",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(cursorWhileTyping, (platform::CursorState{true, 34, 12}));
    // After return, the cursor is hidden and the box's cells are blank again.
    EXPECT_FALSE(screen.cursor().visible) << "hidden again";
    EXPECT_EQ(screenRow(screen, 12, 33, 15), std::string(15, ' '));

    screen.pushText("X");
    screen.pushKeys({keys::kEsc});
    std::string empty;
    // Esc makes askFileName return an empty string, even though 'X' was typed.
    EXPECT_EQ(askFileName(layer, empty), "") << "Esc gives up";
}

// Gives each listed archive kind a non-empty add command in a default config. Kinds are counted
// from 1, hence kind - 1. at() throws on a kind outside the table.
AppConfig withAddCommands(std::vector<int> kinds) {
    AppConfig config;
    for (int kind : kinds) {
        config.archivers.at(static_cast<std::size_t>(kind - 1)).add = "pack";
    }
    return config;
}

// Keys: four Downs, one Up, 'z', Enter. There are 7 whole keys and so 7 reads. The third Down
// reaches arc, the fourth keeps it there, Up goes back to lzh, 'z' changes nothing, and Enter
// picks lzh.
TEST_F(PromptTest, ChooserWithFourTypes) {
    const AppConfig config = withAddCommands({kZip, kArj, kLzh, kArc});
    std::vector<std::string> picture;
    std::vector<std::vector<int>> attrs;
    screen.onRead([&](const platform::MemoryScreen& s) {
        picture.clear();
        attrs.emplace_back();
        for (int y = 10; y <= 15; ++y) {
            picture.push_back(screenRow(s, y, 34, 12));
            attrs.back().push_back(s.attrAt(35, y));
        }
        // Columns 35 to 38 of row 11 share one attribute and column 39 has another, so the
        // highlight covers four cells.
        EXPECT_EQ(s.attrAt(38, 11), s.attrAt(35, 11)) << "four cells painted";
        EXPECT_EQ(s.attrAt(39, 11), 0x07);
    });
    // Down past the last row keeps the highlight there.
    for (int i = 0; i < 4; ++i) {
        screen.pushExtended(keys::kDown);
    }
    screen.pushExtended(keys::kUp);
    screen.pushKeys({'z', keys::kEnter});
    std::string out;
    EXPECT_EQ(chooseArchiveType(layer, config, out), kLzh);
    EXPECT_EQ(out, "lzh");
    // Rows H/2 - 1 to H/2 + 2, columns 35 to 44; the title is too long to
    // be framed in ten columns.
    const std::vector<std::string> expected = {
        "<New Type?=>", "|zip       |", "|arj       |",
        "|lzh       |", "|arc       |", "[==========]",
    };
    EXPECT_EQ(picture, expected);
    EXPECT_EQ(screen.attrAt(35, 10), 0x07) << "the box is gone";
    // First read: zip highlighted, the rest never visited (0x07). Last
    // read: the rows the highlight left are 0x0F, lzh is highlighted.
    ASSERT_EQ(attrs.size(), 7u) << "one read for each whole key";
    EXPECT_EQ(attrs.front(), (std::vector<int>{0x7C, 0x70, 0x07, 0x07, 0x07, 0x0E}));
    EXPECT_EQ(attrs.back(), (std::vector<int>{0x7C, 0x0F, 0x0F, 0x70, 0x0F, 0x0E}));
}

// With two types the box shrinks to rows 11 to 14. After Down and Esc, the call returns 0 but
// still writes the highlighted name, lzh.
TEST_F(PromptTest, ChooserWithTwoTypesAndEsc) {
    const AppConfig config = withAddCommands({kZip, kLzh});
    std::vector<std::string> picture;
    screen.onRead([&](const platform::MemoryScreen& s) {
        picture.clear();
        for (int y = 11; y <= 14; ++y) {
            picture.push_back(screenRow(s, y, 34, 12));
        }
    });
    screen.pushExtended(keys::kDown);
    screen.pushKeys({keys::kEsc});
    std::string out;
    EXPECT_EQ(chooseArchiveType(layer, config, out), 0);
    EXPECT_EQ(out, "lzh") << "the highlighted name, also after Esc";
    const std::vector<std::string> expected = {
        "<New Type?=>",
        "|zip       |",
        "|lzh       |",
        "[==========]",
    };
    EXPECT_EQ(picture, expected);

    screen.pushKeys({keys::kEnter});
    // A config with no add commands still offers zip alone, so Enter returns kZip.
    EXPECT_EQ(chooseArchiveType(layer, AppConfig{}, out), kZip) << "none configured: zip alone";
    EXPECT_EQ(out, "zip");
}

}  // namespace
}  // namespace quorbel::ui
