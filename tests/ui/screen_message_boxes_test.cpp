/*
 * Tests WindowMessages' timed and key-waiting message boxes, the geometry messageBoxRect gives
 * them, and how fitMessageLines wraps and shortens text to fit. The fixture covers the screen with
 * a dotted window, so each box can be checked against what it must restore on closing.
 * RecordingSleeper records each requested pause and runs whileAsleep during it, so the box is
 * captured while it is on the screen. The numbered members without Wait pause for 2000 ms. A Wait
 * of 0 neither pauses nor reads, and kUntilKey consumes exactly one whole key.
 */
#include "ui/dialogs/screen_message_boxes.hpp"
#include "support/recording_sleeper.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/memory_screen.hpp"
#include "ui/key_names.hpp"
#include "ui/message_lines.hpp"
#include "ui/screen_text.hpp"

namespace quorbel::ui {
namespace {

using testing::RecordingSleeper;

using testing::screenRow;

class MessageBoxTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so screen, layer and sleeper already exist when
    // messages is given the layer and sleeper.
    MessageBoxTest() : screen(80, 25), layer(screen), messages(layer, sleeper) {
        layer.initWindows(10);
        // Something underneath that must come back.
        under = layer.createWindow(0, 0, 79, 24, kNoBorder, 0x1E, 0x1E);
        for (int y = 0; y < 25; ++y) {
            layer.putTextAt(under, 0, y, std::string(80, '.'));
        }
        layer.openWindow(under);
    }

    platform::MemoryScreen screen;
    WindowLayer layer;
    RecordingSleeper sleeper;
    WindowMessages messages;
    TextWindow under;
};

// A box shown while the caller already holds the screen lock must still be drawn. The snapshot
// taken during the pause shows its interior row.
TEST_F(MessageBoxTest, ATimedBoxIsOnTheScreenWhileTheCallerHoldsTheLock) {
    // A key handler holds the screen lock for its whole key.
    ScreenLockGuard handlingAKey(layer.screenLock());
    std::string shown;
    sleeper.whileAsleep = [&] { shown = screenRow(screen, 12, 36, 9); };
    messages.messageBox1("abcd");
    EXPECT_EQ(shown, " abcd    ");
}

// "abcd" has length 4, so the interior is 4 + 5 = 9 columns (36 to 44), centred on column 40. It
// spans rows 11 to 13, around row 12 of 25.
TEST_F(MessageBoxTest, OneLineBoxOnAnEightyByTwentyFiveScreen) {
    std::vector<std::string> shown;
    sleeper.whileAsleep = [&] {
        for (int y = 9; y <= 15; ++y) {
            shown.push_back(screenRow(screen, y, 34, 13));
        }
        EXPECT_EQ(screen.attrAt(35, 10), 0x0F);
        EXPECT_EQ(screen.attrAt(37, 12), 0x07);
    };
    messages.messageBox1("abcd");
    const std::vector<std::string> expected = {
        ".............",  // row 9
        ".<=========>.",  // border row 10, interior columns 36 to 44
        ".|         |.",  // row 11 blank
        ".| abcd    |.",  // the text at column 37, row 12
        ".|         |.",  // row 13
        ".[=========].",  // row 14
        ".............",
    };
    EXPECT_EQ(shown, expected);
    // A plain messageBox1 pauses once for 2000 ms.
    EXPECT_EQ(sleeper.waits, std::vector<int>{2000});
    for (int y = 9; y <= 15; ++y) {
        EXPECT_EQ(screenRow(screen, y, 34, 13), ".............") << "restored row " << y;
    }
    // The attribute under the text is restored as well, not just the dots.
    EXPECT_EQ(screen.attrAt(37, 12), 0x1E);
}

// The centre is column 40, row 12. For one line, lengths 4 and 5 both give columns 36 to 44. Two
// lines of 20 give columns 28 to 52, which is 25 = 20 + 5. Nine lines give rows 8 to 18: the lines
// plus one blank row above and below.
TEST_F(MessageBoxTest, BoxRectanglesByMember) {
    struct Case {
        int lines;
        int longest;
        BoxRect rect;
    };
    const std::vector<Case> cases = {
        {1, 4, {36, 11, 44, 13}},   // even length: L + 5 columns
        {1, 5, {36, 11, 44, 13}},   // odd length: L + 4 columns
        {2, 20, {28, 11, 52, 14}},  // two lines: H/2 - 1 to H/2 + 2
        {3, 21, {28, 10, 52, 15}},  // three or four: H/2 - 2 to H/2 + 3
        {4, 2, {37, 10, 43, 15}},
        {5, 2, {37, 10, 43, 16}},  // more: one row more each, centred
        {9, 2, {37, 8, 43, 18}},
        {21, 2, {37, 1, 43, 23}},  // as many as fit: the frame on rows 0 and 24
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageBoxRect({80, 25}, c.lines, c.longest), c.rect)
            << c.lines << "/" << c.longest;
    }
}

// The width comes from the longest of the three lines, 20 characters, so all three share the
// 25-column interior.
TEST_F(MessageBoxTest, ThreeLineBoxIsAsWideAsItsLongestLine) {
    std::vector<std::string> shown;
    sleeper.whileAsleep = [&] {
        for (int y = 9; y <= 16; ++y) {
            shown.push_back(screenRow(screen, y, 26, 29));
        }
    };
    messages.messageBox3("one", "two", "a much longer line 3");
    // L = 20: interior columns 28 to 52, rows 10 to 15.
    const std::vector<std::string> expected = {
        ".<=========================>.", ".|                         |.",
        ".| one                     |.", ".| two                     |.",
        ".| a much longer line 3    |.", ".|                         |.",
        ".|                         |.", ".[=========================].",
    };
    EXPECT_EQ(shown, expected);
}

// The first call checks that a 0 wait neither pauses nor reads a key. The timed calls that follow
// should record exactly the listed pauses, with 2000 for the members without Wait.
TEST_F(MessageBoxTest, WaitsByMember) {
    messages.messageBox2Wait("a", "b", 0);
    EXPECT_TRUE(sleeper.waits.empty()) << "no pause at all";
    EXPECT_EQ(screen.overReads(), 0) << "no key read";

    messages.messageBox2Wait("a", "b", 1000);
    messages.messageBox4Wait("a", "b", "c", "d", 2000);
    messages.messageBox1Wait("a", 250);
    messages.messageBox2("a", "b");
    messages.messageBox4("a", "b", "c", "d");
    EXPECT_EQ(sleeper.waits, (std::vector<int>{1000, 2000, 250, 2000, 2000}));

    // Waiting for a key takes the whole key: an arrow's 0 and scan code.
    screen.pushExtended(keys::kUp);
    messages.messageBox1Wait("a", 0);
    EXPECT_EQ(screen.keysLeft(), 0u);
    screen.pushExtended(keys::kDown);
    messages.messageBox2Wait("a", "b", kUntilKey);
    screen.pushExtended(keys::kF1);
    screen.pushKeys({'x'});
    messages.messageBox4Wait("a", "b", "c", "d", kUntilKey);
    // Three boxes each took one whole extended key. Only 'x' remains, and no timed pause was
    // added.
    EXPECT_EQ(screen.keysLeft(), 1u) << "only the 'x' is left for the next reader";
    EXPECT_EQ(screen.overReads(), 0);
    EXPECT_EQ(sleeper.waits.size(), 5u);
}

// The path is 9 + 60 + 18 = 87 characters. With the colon the word is 88, which is over the
// 73-column limit, so it is shortened in the middle: 35 characters, then "...", then 35
// characters, giving 73. The line is also split at its blanks into three rows.
TEST_F(MessageBoxTest, ASaveFailureAtEightyColumnsIsWrappedAndKeepsItsReason) {
    const std::string path = "/srv/bbs/" + std::string(60, 'd') + "/uploads/files.bbs";
    std::vector<std::string> rows;
    sleeper.whileAsleep = [&] {
        for (int y = 0; y < 25; ++y) {
            rows.push_back(screenRow(screen, y));
        }
    };
    messages.messageBox3("Original Files.bbs could not be opened for updating",
                         "Screen will reflect the update that should have occurred",
                         "Area UPLOADS, " + path + ": Read-only file system");
    ASSERT_EQ(rows.size(), 25u);
    // The longest line a box holds at 80 columns is 73 characters: interior
    // columns 2 to 78, the frame on columns 1 and 79.
    const std::vector<std::string> expected = {
        "Original Files.bbs could not be opened for updating",
        "Screen will reflect the update that should have occurred",
        "Area UPLOADS,",
        "/srv/bbs/" + std::string(26, 'd') + "..." + std::string(16, 'd') + "/uploads/files.bbs:",
        "Read-only file system",
    };
    // Rows 9 to 17: the frame, a blank row, five rows of text, a blank row,
    // the frame.
    EXPECT_EQ(rows[9].substr(1, 79), "<" + std::string(77, '=') + ">");
    EXPECT_EQ(rows[17].substr(1, 79), "[" + std::string(77, '=') + "]");
    EXPECT_EQ(rows[10].substr(1, 79), "|" + std::string(77, ' ') + "|");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& row = rows[11 + i];
        // Column 0 still shows the dotted window, column 1 is the frame, and column 2 is the blank
        // margin, so text starts at column 3.
        EXPECT_EQ(row.substr(0, 3), ".| ") << row;
        EXPECT_EQ(row.substr(3, expected[i].size()), expected[i]) << row;
        EXPECT_EQ(row.substr(79), "|") << row;
    }
    // The shortened path fills the widest line exactly.
    EXPECT_EQ(expected[3].size(), 73u);
    EXPECT_EQ(rows[8], std::string(80, '.'));
    EXPECT_EQ(rows[18], std::string(80, '.'));
}

TEST_F(MessageBoxTest, EveryLineGivenIsShown) {
    std::vector<std::string> rows;
    sleeper.whileAsleep = [&] {
        for (int y = 9; y <= 17; ++y) {
            rows.push_back(screenRow(screen, y, 37, 7));
        }
    };
    // showMessage takes any number of lines. Five lines give interior rows 10 to 16, which is one
    // row lower than the four-line box.
    messages.showMessage({"1", "2", "3", "4", "5"}, kMessageMs);
    // Five lines: interior rows 10 to 16, a blank row above and below.
    const std::vector<std::string> expected = {
        "<=====>", "|     |", "| 1   |", "| 2   |", "| 3   |",
        "| 4   |", "| 5   |", "|     |", "[=====]",
    };
    EXPECT_EQ(rows, expected);
}

// Lines break at blanks, and blank runs inside a row are kept. A word longer than the width keeps
// its head and tail around "...": 26 characters at 15 become 6 + 3 + 6, and at 10 they become 3 +
// 3 + 4, with the leading blanks dropped. When the width is too small for "...", as with 3, the
// word is simply cut.
TEST(MessageLines, LinesAreWrappedAtBlanksAndLongWordsShortenedInTheMiddle) {
    struct Case {
        std::string line;
        int width;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"short line", 20, {"short line"}},
        {"", 20, {""}},
        {"exactly ten", 11, {"exactly ten"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"keep  two  blanks here", 12, {"keep  two", "blanks here"}},
        {"/a/very/long/path/name.zip", 15, {"/a/ver...me.zip"}},
        {"Area X, /a/very/long/path/name.zip: gone", 15, {"Area X,", "/a/ver...e.zip:", "gone"}},
        {"   /a/very/long/path/name.zip", 10, {"/a/....zip"}},
        {"abcdef", 3, {"abc"}},
        // A UTF-8 name is shortened between its characters, never inside one.
        {"/\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9/long/path/\xC3\xA9t\xC3\xA9.zip",
         15,
         {"/\xC3\xA9\xC3\xA9...\xC3\xA9.zip"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitMessageLines({c.line}, c.width), c.rows) << c.line << " at " << c.width;
    }
    // Each given line is wrapped on its own: "first" fits in 6, and "second line" breaks into two
    // rows.
    EXPECT_EQ(fitMessageLines({"first", "second line"}, 6),
              (std::vector<std::string>{"first", "second", "line"}));
}

// For each width, the longest line that widestMessageLine allows keeps both frame columns on the
// screen, and one character more pushes a frame column off it.
TEST(MessageLines, TheWidestLineKeepsTheFrameOnTheScreen) {
    for (const int width : {80, 81, 132, 40, 7}) {
        const int longest = widestMessageLine(width);
        const BoxRect rect = messageBoxRect({width, 25}, 1, longest);
        EXPECT_GE(rect.left - 1, 0) << width;
        EXPECT_LE(rect.right + 1, width - 1) << width;
        const BoxRect wider = messageBoxRect({width, 25}, 1, longest + 1);
        EXPECT_TRUE(wider.left - 1 < 0 || wider.right + 1 > width - 1) << width;
    }
    EXPECT_EQ(widestMessageLine(80), 73);
}

}  // namespace
}  // namespace quorbel::ui
