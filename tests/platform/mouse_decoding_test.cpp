// Mouse reports as terminals send them, fed to the key decoder under each
// terminal type's real description: the events they become, and the keys
// around them left as they were.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "platform/terminal/terminfo.hpp"

namespace quorbel::platform {
namespace {

// Short names keep the case tables below on one line each.
constexpr auto kPress = MouseAction::kPress;
constexpr auto kRelease = MouseAction::kRelease;
constexpr auto kWheelUp = MouseAction::kWheelUp;
constexpr auto kWheelDown = MouseAction::kWheelDown;

// The expected mouse event always carries kScanMouse with the scan flag set. Its last field is 1
// for a press and 0 for every other action, and a decoded event must match this.
KeyEvent mouse(MouseAction action, int button, int x, int y) {
    return KeyEvent{kScanMouse, true, MouseEvent{action, button, x, y, action == kPress ? 1 : 0}};
}
// A plain character, scan flag false.
KeyEvent key(int code) {
    return KeyEvent{code, false};
}
// A scan code, flag true, as the arrow keys decode to.
KeyEvent scan(int code) {
    return KeyEvent{code, true};
}

// A fresh decoder for each call, so no partial sequence carries over from one case to the next.
// Each string in bursts is one separate read from the source.
std::vector<KeyEvent> decodeAll(const std::vector<KeySequence>& named,
                                const std::vector<std::string>& bursts, bool reporting) {
    StringByteSource source(bursts);
    KeyDecoder decoder(source, named);
    // Set before the first read, so the first burst is already decoded under this setting.
    decoder.setMouseReporting(reporting);
    std::vector<KeyEvent> events;
    // nextKey(true) is called until it returns an empty optional, which ends the run once the
    // bursts are used up.
    for (auto event = decoder.nextKey(true); event; event = decoder.nextKey(true)) {
        events.push_back(*event);
    }
    return events;
}

// bursts are the reads in order. events are the whole expected output, so bytes that mean nothing
// must leave no event at all.
struct MouseCase {
    const char* what;
    std::vector<std::string> bursts;
    std::vector<KeyEvent> events;
};

// xterm's SGR form (mode 1006): ESC [ < button ; column ; row, M for a press
// and m for a release, cells counted from 1.
const std::vector<MouseCase> kSgrCases = {
    {"left press at the top-left cell", {"\x1b[<0;1;1M"}, {mouse(kPress, kLeftButton, 0, 0)}},
    {"left release", {"\x1b[<0;10;5m"}, {mouse(kRelease, kLeftButton, 9, 4)}},
    {"middle press", {"\x1b[<1;3;4M"}, {mouse(kPress, kMiddleButton, 2, 3)}},
    {"right press", {"\x1b[<2;80;25M"}, {mouse(kPress, kRightButton, 79, 24)}},
    {"columns beyond 223", {"\x1b[<0;300;120M"}, {mouse(kPress, kLeftButton, 299, 119)}},
    {"a press with Ctrl held is a press", {"\x1b[<16;5;6M"}, {mouse(kPress, kLeftButton, 4, 5)}},
    {"wheel up", {"\x1b[<64;20;7M"}, {mouse(kWheelUp, kUnknownButton, 19, 6)}},
    {"wheel down", {"\x1b[<65;20;7M"}, {mouse(kWheelDown, kUnknownButton, 19, 6)}},
    {"sideways wheel means nothing", {"\x1b[<66;20;7M", "a"}, {key('a')}},
    {"motion with a button held means nothing", {"\x1b[<32;4;4M", "b"}, {key('b')}},
    {"further buttons mean nothing", {"\x1b[<128;4;4M", "c"}, {key('c')}},
    {"a cell 0 is no cell", {"\x1b[<0;0;5M", "d"}, {key('d')}},
    {"too few numbers", {"\x1b[<0;5M", "e"}, {key('e')}},
    {"cut off before its end", {"\x1b[<0;5", "f"}, {key('f')}},
    {"cut off by the next key", {"\x1b[<0;5;\x1b[B"}, {scan(kScanDown)}},
    {"keys around a click stay keys",
     {"x", "\x1b[<0;2;3M", "\x1b[<0;2;3m", "\x1b[A"},
     {key('x'), mouse(kPress, kLeftButton, 1, 2), mouse(kRelease, kLeftButton, 1, 2),
      scan(kScanUp)}},
    {"after an ESC prefix (Alt held) still a click",
     {"\x1b\x1b[<0;4;2M"},
     {mouse(kPress, kLeftButton, 3, 1)}},
    {"two clicks in one burst",
     {"\x1b[<0;7;8M\x1b[<0;7;8m\x1b[<0;7;8M"},
     {mouse(kPress, kLeftButton, 6, 7), mouse(kRelease, kLeftButton, 6, 7),
      mouse(kPress, kLeftButton, 6, 7)}},
};

// The older form (mode 1000 alone): ESC [ M and three bytes, each 32 more
// than the button code, the column and the row.
const std::vector<MouseCase> kOldCases = {
    {"left press", {"\x1b[M !!"}, {mouse(kPress, kLeftButton, 0, 0)}},
    {"right press at column 10, row 5", {"\x1b[M\"*%"}, {mouse(kPress, kRightButton, 9, 4)}},
    {"release names no button", {"\x1b[M#*%"}, {mouse(kRelease, kUnknownButton, 9, 4)}},
    {"wheel down", {"\x1b[Ma*%"}, {mouse(kWheelDown, kUnknownButton, 9, 4)}},
    {"cut off", {"\x1b[M !", "g"}, {key('g')}},
    {"a key after it", {"\x1b[M !!", "h"}, {mouse(kPress, kLeftButton, 0, 0), key('h')}},
};

// Strips a leading ESC from each burst, so failure messages print readably: "\x1b[<0;1;1M" shows
// as "[[<0;1;1M]".
std::string shown(const std::vector<std::string>& bursts) {
    std::string text;
    for (const std::string& burst : bursts) {
        text += "[" + burst.substr(burst[0] == '\x1b' ? 1 : 0) + "]";
    }
    return text;
}

TEST(MouseDecoding, ReportsUnderEveryTerminalType) {
    // The named keys come from each real description. "cut off by the next key" relies on that
    // description's down-arrow sequence being ESC [ B.
    for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color", "linux"}) {
        std::string error;
        const std::optional<TerminalDescription> description = loadTerminalDescription(term, error);
        ASSERT_TRUE(description) << term << ": " << error;
        // Each of the four descriptions must say it reports mouse events.
        EXPECT_TRUE(description->reportsMouse) << term;
        for (const MouseCase& c : kSgrCases) {
            // Both tables run with reporting on. In the old form, "\x1b[M\"*%" has bytes 34, 42
            // and 37: button 2 (right), column 10 and row 5, which give x 9 and y 4.
            EXPECT_EQ(decodeAll(description->keys, c.bursts, true), c.events)
                << term << ": " << c.what << " " << shown(c.bursts);
        }
        for (const MouseCase& c : kOldCases) {
            EXPECT_EQ(decodeAll(description->keys, c.bursts, true), c.events)
                << term << ": " << c.what << " " << shown(c.bursts);
        }
    }
}

// With reporting off and no named keys, the ESC [ M burst yields no event, and the following "q"
// comes through as a plain key.
TEST(MouseDecoding, TheOldFormIsNoMouseWhileNoneWasAskedFor) {
    // The bytes after ESC [ M are what they were before: keys.
    EXPECT_EQ(decodeAll({}, {"\x1b[M", "q"}, false), std::vector<KeyEvent>{key('q')});
    // The '<' makes the SGR form unambiguous, so it decodes as a click even with reporting off.
    EXPECT_EQ(decodeAll({}, {"\x1b[<0;2;3M"}, false),
              std::vector<KeyEvent>{mouse(kPress, kLeftButton, 1, 2)})
        << "the SGR form is never a key";
}

// vt100 is the type whose description says it has no mouse.
TEST(MouseDecoding, TypesWithoutAMouseSayNone) {
    std::string error;
    const std::optional<TerminalDescription> vt100 = loadTerminalDescription("vt100", error);
    ASSERT_TRUE(vt100) << error;
    EXPECT_FALSE(vt100->reportsMouse);
}

}  // namespace
}  // namespace quorbel::platform
