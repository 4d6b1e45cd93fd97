// The in-place description editor on a memory screen: where the cursor
// opens, the title, every key of its table at the ends of the text, the
// 256-character marker and the full window.
#include "ui/dialogs/description_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/memory_screen.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ui {
namespace {

// On 80 by 25 the window's interior starts at screen column 5, row 6.
constexpr int kLeft = 5;
// All the editor's cells below are read relative to this corner: row r, column c of the text sits
// at (kLeft + c, kTop + r).
constexpr int kTop = 6;

class EditorTest : public ::testing::Test {
  protected:
    EditorTest() : screen(80, 25), layer(screen) {
        layer.initWindows(10);
        // Each key read records the title row just above the interior, the cursor, the attribute
        // at column 46 of row 3, and the text of row 1. With 70 cells a row, 3 * 70 + 46 = 256 is
        // the offset where the 256-character marker is checked.
        screen.onRead([this](const platform::MemoryScreen& s) {
            titles.push_back(s.rowText(kTop - 1, kLeft, kEditorWidth));
            cursors.push_back(s.cursor());
            markerAttrs.push_back(s.attrAt(kLeft + 46, kTop + 3));
            secondRows.push_back(s.rowText(kTop + 1, kLeft, kEditorWidth));
        });
    }

    bool edit(std::string& text, std::initializer_list<int> keys, bool mark256 = false) {
        screen.pushKeys(keys);
        // Every `edit` call uses the same title and passes mark256 through to the options.
        return editInPlace(layer, text, 250, "NAME.ZIP     ", {0x03, mark256});
    }

    platform::MemoryScreen screen;
    WindowLayer layer;
    std::vector<std::string> titles;
    std::vector<platform::CursorState> cursors;
    std::vector<std::uint8_t> markerAttrs;
    std::vector<std::string> secondRows;
};

TEST(EditorTitle, ColumnHasALeadingBlankBelowTen) {
    // editorTitle pads a column below ten to two characters: 5 becomes " 5", while 10 and 2 fit as
    // they are.
    EXPECT_EQ(editorTitle("A.ZIP        ", 5, 0), "A.ZIP        :<esc> abort <F10> accept( 5,0)");
    EXPECT_EQ(editorTitle("A.ZIP        ", 10, 2), "A.ZIP        :<esc> abort <F10> accept(10,2)");
}

// 150 = 2 * 70 + 10, so the cursor opens just past the last character, on row 2 at column 10. Row
// 1 shows 70 characters of the text.
TEST_F(EditorTest, AHundredAndFiftyCharactersOpenOnRowTwoColumnTen) {
    std::string text(150, 'a');
    EXPECT_TRUE(edit(text, {0, keys::kF10}));
    EXPECT_EQ(text, std::string(150, 'a')) << "F10 without typing accepts the text as it was";
    ASSERT_EQ(cursors.size(), 1u);
    EXPECT_TRUE(cursors[0].visible);
    EXPECT_EQ(cursors[0].x, kLeft + 10);
    EXPECT_EQ(cursors[0].y, kTop + 2);
    EXPECT_NE(titles[0].find("NAME.ZIP     :<esc> abort <F10> accept(10,2)"), std::string::npos);
    EXPECT_EQ(secondRows[0], std::string(70, 'a'));
    EXPECT_FALSE(screen.cursor().visible) << "hidden again after the editor";
}

TEST_F(EditorTest, KeysAtTheEndsOfTheText) {
    struct Case {
        std::string text;
        std::vector<int> keys;  // before F10; 0 and a scan code for extended keys
        std::string result;
    };
    // Traced: Enter inserts a space where the cursor stands. Backspace at the start, Del at the
    // end, Left at the start and Right at the end all do nothing. Neither the codes 1 and 200 nor
    // the unknown extended key F1 + 20 inserts anything, so only x is added at the end.
    const std::vector<Case> cases = {
        {"ab", {0, keys::kHome, keys::kEnter}, " ab"},
        {"ab", {keys::kEnter, 'c'}, "ab c"},
        {"ab", {0, keys::kHome, keys::kBackspace, 'x'}, "xab"},
        {"ab", {0, keys::kDel, 'x'}, "abx"},
        {"ab", {keys::kBackspace}, "a"},
        {"ab", {0, keys::kHome, 0, keys::kDel}, "b"},
        {"ab", {0, keys::kHome, 0, keys::kLeft, 'x'}, "xab"},
        {"ab", {0, keys::kRight, 'x'}, "abx"},
        {"ab", {0, keys::kLeft, 'x'}, "axb"},
        {"ab", {1, 200, 0, keys::kF1 + 20, 'x'}, "abx"},
    };
    // Every case queues its own keys and F10 and runs a fresh editInPlace call; the text starts
    // with the cursor at its end.
    for (const Case& c : cases) {
        std::string text = c.text;
        for (const int key : c.keys) {
            screen.pushKeys({key});
        }
        screen.pushExtended(keys::kF10);
        EXPECT_TRUE(editInPlace(layer, text, 250, "N", {}));
        EXPECT_EQ(text, c.result) << c.result;
    }
}

TEST_F(EditorTest, UpAndDownMoveByAWholeRowWithinTheText) {
    // Column 60 of row 0: position 130 lies past the end, Down does nothing.
    std::string text(100, '.');
    screen.pushExtended(keys::kHome);
    for (int i = 0; i < 60; ++i) {
        screen.pushExtended(keys::kRight);
    }
    screen.pushExtended(keys::kDown);
    screen.pushKeys({'X'});
    // From column 20: Down to position 90; after Y the cursor is at 91, and
    // the first Up takes it to 21, the second does nothing on row 0.
    screen.pushExtended(keys::kHome);
    for (int i = 0; i < 20; ++i) {
        screen.pushExtended(keys::kRight);
    }
    screen.pushExtended(keys::kDown);
    screen.pushKeys({'Y'});
    screen.pushExtended(keys::kUp);
    screen.pushExtended(keys::kUp);
    screen.pushKeys({'Z'});
    screen.pushExtended(keys::kF10);
    EXPECT_TRUE(editInPlace(layer, text, 250, "N", {}));
    // 103 is the 100 dots plus X, Y and Z. Each later insertion shifts the earlier ones: X, typed
    // at 60, ends up at 61.
    ASSERT_EQ(text.size(), 103u) << text;
    EXPECT_EQ(text.find('Z'), 21u);
    EXPECT_EQ(text.find('X'), 61u) << "typed at 60, then Z went in before it";
    EXPECT_EQ(text.find('Y'), 91u) << "typed at 90";
}

TEST_F(EditorTest, EscAfterTypingLeavesTheTextAsItWas) {
    std::string text = "keep me";
    // Esc returns false and keeps the caller's text even after typing and Backspace.
    EXPECT_FALSE(edit(text, {'x', 'y', keys::kBackspace, keys::kEsc}));
    EXPECT_EQ(text, "keep me");
}

TEST_F(EditorTest, TheMarkerKeepsItsColourWhenTheTextUnderItIsRewritten) {
    std::string text(300, 'm');
    // The five reads are Home, a, b, Del and F10, since an extended key's 0 and scan code make one
    // read. Through every one of them the marker at offset 256 keeps its colour while the text
    // moves under it.
    EXPECT_TRUE(edit(text, {0, keys::kHome, 'a', 'b', 0, keys::kDel, 0, keys::kF10}, true));
    ASSERT_EQ(markerAttrs.size(), 5u);
    for (const std::uint8_t attr : markerAttrs) {
        EXPECT_EQ(attr, 0x1E);
    }
    std::string plain(300, 'm');
    EXPECT_TRUE(edit(plain, {0, keys::kF10}, false));
    // The same cell is checked with the marker option off.
    EXPECT_EQ(markerAttrs.back(), 0x0F) << "no marker when 256char_descriptions is off";
}

TEST_F(EditorTest, AFullWindowTakesNoMoreAndTheCursorStaysInIt) {
    std::string text(kEditorCapacity, 'f');
    // At capacity neither x nor Enter's space is taken. The cursor stays at row 12, column 69, the
    // last cell of the window, since 12 * 70 + 69 = 909.
    EXPECT_TRUE(edit(text, {'x', keys::kEnter, 0, keys::kF10}));
    EXPECT_EQ(text, std::string(kEditorCapacity, 'f'));
    ASSERT_FALSE(cursors.empty());
    EXPECT_EQ(cursors.back().x, kLeft + 69);
    EXPECT_EQ(cursors.back().y, kTop + 12);
    std::string shorter(kEditorCapacity - 1, 'f');
    // One free byte takes x, and then y is refused.
    EXPECT_TRUE(edit(shorter, {'x', 'y', 0, keys::kF10}));
    EXPECT_EQ(shorter, std::string(kEditorCapacity - 1, 'f') + "x");
}

// The editor in a UTF-8 terminal, over UTF-8 and code-page-437 texts.
class Utf8EditorTest : public EditorTest {
  protected:
    // The layer, not the screen, is told the terminal takes UTF-8.
    Utf8EditorTest() { layer.setUnicode(true); }

    // Each character is pushed as typed text, not as a key code, and `charset` is passed as the
    // third option.
    bool editTyped(std::string& text, const std::vector<char32_t>& typed,
                   text::Encoding charset = text::Encoding::kCp437) {
        for (const char32_t ch : typed) {
            screen.pushTyped(ch);
        }
        screen.pushExtended(keys::kF10);
        return editInPlace(layer, text, 250, "N", {0x03, false, charset});
    }
};

// Cells: a is one, the wide character two, e with its accent one, b one, so the end is cell 5.
// Left reaches 4, then 3 (before e). Backspace removes both cells of the wide character, giving 1,
// and Del removes e and its accent without moving the cursor.
TEST_F(Utf8EditorTest, TheCursorAndDeletionMoveByWholeCharacters) {
    // a, a wide character (two cells), e with a combining acute, b.
    std::string text =
        "a\xE6\x97\xA5"
        "e\xCC\x81"
        "b";
    std::vector<std::string> firstRows;
    screen.onRead([&](const platform::MemoryScreen& s) {
        cursors.push_back(s.cursor());
        firstRows.push_back(s.rowShown(kTop, kLeft, 5));
    });
    screen.pushExtended(keys::kLeft);
    screen.pushExtended(keys::kLeft);     // before the accented e
    screen.pushKeys({keys::kBackspace});  // the wide character goes whole
    screen.pushExtended(keys::kDel);      // the e goes with its accent
    screen.pushExtended(keys::kF10);
    EXPECT_TRUE(editInPlace(layer, text, 250, "N", {}));
    EXPECT_EQ(text, "ab");
    ASSERT_GE(cursors.size(), 5u);
    EXPECT_EQ(cursors[0].x, kLeft + 5) << "the end: a, two cells, e, b";
    EXPECT_EQ(cursors[1].x, kLeft + 4) << "before b";
    EXPECT_EQ(cursors[2].x, kLeft + 3) << "before the e, never between it and its accent";
    EXPECT_EQ(cursors[3].x, kLeft + 1) << "the wide character is gone";
    EXPECT_EQ(cursors[4].x, kLeft + 1);
    EXPECT_EQ(firstRows[0], "a\u65e5\u00e9b") << "the accent composed over its e";
    EXPECT_EQ(firstRows[4], "ab   ");
}

TEST_F(Utf8EditorTest, WhatIsTypedTakesTheLinesEncoding) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> typed;
        text::Encoding charset;
        std::string result;
    };
    // Typed text follows the line's encoding. A character code page 437 lacks turns the whole line
    // into UTF-8, re-encoding the é already there. The Charset option decides only for a line of
    // plain ASCII.
    const std::vector<Case> cases = {
        {"code page 437 keeps its encoding", "Caf", {U'\u00e9'}, text::Encoding::kCp437, "Caf\x82"},
        {"a character code page 437 lacks makes the line UTF-8",
         "Caf\x82 ",
         {U'\u0142'},
         text::Encoding::kCp437,
         "Caf\xC3\xA9 \xC5\x82"},
        {"UTF-8 keeps its encoding",
         "\xC3\xA9t",
         {U'\u00e9'},
         text::Encoding::kCp437,
         "\xC3\xA9t\xC3\xA9"},
        {"plain ASCII takes the Charset", "Caf", {U'\u00e9'}, text::Encoding::kUtf8, "Caf\xC3\xA9"},
        {"a wide character", "", {U'\u65e5', U'!'}, text::Encoding::kCp437, "\xE6\x97\xA5!"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_TRUE(editTyped(text, c.typed, c.charset)) << c.what;
        EXPECT_EQ(text, c.result) << c.what;
    }
}

// 908 + 2 would be 910, past the 909 bytes, so ł is refused whole, and x then fits.
TEST_F(Utf8EditorTest, TheByteLimitNeverCutsACharacter) {
    // 908 bytes: a two-byte character would pass the 909 the window holds.
    std::string text(kEditorCapacity - 1, 'a');
    EXPECT_TRUE(editTyped(text, {U'\u0142', U'x'}));
    EXPECT_EQ(text, std::string(kEditorCapacity - 1, 'a') + "x");
    // A longer text opens cut before the character that would not fit whole.
    std::string longer = std::string(kEditorCapacity - 1, 'a') + "\xC5\x82";
    EXPECT_TRUE(editTyped(longer, {}));
    EXPECT_EQ(longer, std::string(kEditorCapacity - 1, 'a'));
}

// The 256th byte falls inside é, which starts at character 255. The marker therefore stands on
// column 255 % 70 = 45 of row 3, one cell before the offset-256 cell the constructor's reader
// checks.
TEST_F(Utf8EditorTest, TheMarkerStandsOnTheCharacterThe256BytesCut) {
    // 255 letters, then a two-byte letter over bytes 255 and 256.
    std::string text = std::string(255, 'a') + "\xC3\xA9" + std::string(40, 'b');
    screen.onRead([this](const platform::MemoryScreen& s) {
        markerAttrs.push_back(s.attrAt(kLeft + 255 % kEditorWidth, kTop + 255 / kEditorWidth));
    });
    screen.pushExtended(keys::kF10);
    EXPECT_TRUE(editInPlace(layer, text, 250, "N", {0x03, true}));
    ASSERT_FALSE(markerAttrs.empty());
    EXPECT_EQ(markerAttrs.back(), 0x1E);
}

// No setUnicode here, so é and ł are dropped and only the ASCII ! goes in.
TEST_F(EditorTest, WithoutAUtf8TerminalOnlyPrintableAsciiIsTyped) {
    std::string text = "Caf";
    screen.pushTyped(U'\u00e9');
    screen.pushTyped(U'\u0142');
    screen.pushKeys({'!'});
    screen.pushExtended(keys::kF10);
    EXPECT_TRUE(editInPlace(layer, text, 250, "N", {}));
    EXPECT_EQ(text, "Caf!");
}

}  // namespace
}  // namespace quorbel::ui
