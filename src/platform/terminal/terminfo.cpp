/*
 * Reads one terminal type's terminfo entry through setupterm and copies the key sequences and
 * output strings the program needs into a TerminalDescription, with padding removed. Capabilities
 * are read only while the loaded entry is current. The entry in use before is then made current
 * again, and the loaded one is freed. Key capabilities are matched to PC codes through a fixed
 * table. Colour strings are filled in only when the type has both setaf and setab.
 * cursorAddressFor later fills the kept cup string for a given cell.
 */
#include "platform/terminal/terminfo.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <utility>

#include "platform/terminal/pc_keys.hpp"

namespace quorbel::platform {

namespace {

// Padding ("$<5>") is for terminals that needed time; modern ones do not,
// and the program writes the bytes itself.
std::string withoutPadding(const char* text) {
    // A "$<" opening with a closing '>' is skipped whole, so "\E[H$<5>" becomes "\E[H". Without
    // the '>' the characters are kept as they stand.
    std::string result;
    for (const char* at = text; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            const char* end = at + 2;
            while (*end != '\0' && *end != '>') {
                ++end;
            }
            if (*end == '>') {
                // The loop's ++at then moves past the '>'.
                at = end;
                continue;
            }
        }
        result.push_back(*at);
    }
    return result;
}

std::string stringCapability(const char* name) {
    char* value = tigetstr(name);
    // tigetstr gives null for a capability the entry lacks and -1 for a name that is not a string
    // capability; either way the result is empty.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
        return {};
    }
    return withoutPadding(value);
}

std::string withParameter(const std::string& capability, int value) {
    // An absent capability stays empty instead of being passed to tiparm.
    if (capability.empty()) {
        return {};
    }
    const char* filled = tiparm(capability.c_str(), value);
    return filled == nullptr ? std::string() : withoutPadding(filled);
}

struct NamedKey {
    const char* capability;
    KeyEvent key;
};

constexpr KeyEvent ext(int scan) {
    return KeyEvent{scan, true};
}

// The capabilities of keys the PC keyboard has, with their PC codes. The
// upper-case names are ncurses' extended names for modified keys (5 Ctrl,
// 3 Alt).
const NamedKey kNamedKeys[] = {
    {"kf1", ext(kScanF1)},          {"kf2", ext(kScanF1 + 1)},     {"kf3", ext(kScanF1 + 2)},
    {"kf4", ext(kScanF1 + 3)},      {"kf5", ext(kScanF1 + 4)},     {"kf6", ext(kScanF1 + 5)},
    {"kf7", ext(kScanF1 + 6)},      {"kf8", ext(kScanF1 + 7)},     {"kf9", ext(kScanF1 + 8)},
    {"kf10", ext(kScanF10)},        {"kf11", ext(kScanF11)},       {"kf12", ext(kScanF12)},
    {"kcuu1", ext(kScanUp)},        {"kcud1", ext(kScanDown)},     {"kcub1", ext(kScanLeft)},
    {"kcuf1", ext(kScanRight)},     {"khome", ext(kScanHome)},     {"kend", ext(kScanEnd)},
    {"kpp", ext(kScanPgUp)},        {"knp", ext(kScanPgDn)},       {"kich1", ext(kScanInsert)},
    {"kdch1", ext(kScanDel)},       {"kcbt", ext(kScanShiftTab)},  {"kent", KeyEvent{13, false}},
    {"kUP5", ext(kScanCtrlUp)},     {"kDN5", ext(kScanCtrlDown)},  {"kLFT5", ext(kScanCtrlLeft)},
    {"kRIT5", ext(kScanCtrlRight)}, {"kHOM5", ext(kScanCtrlHome)}, {"kEND5", ext(kScanCtrlEnd)},
    {"kPRV5", ext(kScanCtrlPgUp)},  {"kNXT5", ext(kScanCtrlPgDn)}, {"kIC5", ext(kScanCtrlInsert)},
    {"kDC5", ext(kScanCtrlDel)},    {"kUP3", ext(kScanAltUp)},     {"kDN3", ext(kScanAltDown)},
    {"kLFT3", ext(kScanAltLeft)},   {"kRIT3", ext(kScanAltRight)}, {"kHOM3", ext(kScanAltHome)},
    {"kEND3", ext(kScanAltEnd)},    {"kPRV3", ext(kScanAltPgUp)},  {"kNXT3", ext(kScanAltPgDn)},
    {"kIC3", ext(kScanAltInsert)},  {"kDC3", ext(kScanAltDel)},
};

}  // namespace

std::optional<TerminalDescription> loadTerminalDescription(const char* term, std::string& error) {
    // Reading another type's entry must not disturb the one in use.
    TERMINAL* previous = cur_term;
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        set_curterm(previous);
        error = status == 0 ? "unknown terminal type" : "no terminfo database entry";
        return std::nullopt;
    }
    TerminalDescription description;
    // Keys whose capability the entry lacks add no sequence.
    for (const NamedKey& named : kNamedKeys) {
        std::string bytes = stringCapability(named.capability);
        if (!bytes.empty()) {
            description.keys.push_back({std::move(bytes), named.key});
        }
    }
    description.cursorAddress = stringCapability("cup");
    description.resetAttributes = stringCapability("sgr0");
    description.bold = stringCapability("bold");
    description.reverse = stringCapability("rev");
    description.colours = tigetnum("colors");
    const std::string setForeground = stringCapability("setaf");
    const std::string setBackground = stringCapability("setab");
    // A type with fewer than 8 colours, no colors number, or either setting string missing is
    // treated as having no colour: colours becomes 0 and the colour arrays stay empty.
    if (description.colours >= 8 && !setForeground.empty() && !setBackground.empty()) {
        for (int colour = 0; colour < 16; ++colour) {
            // With 8 colours only foreground 0 to 7 are filled, and 8 to 15 stay empty; background
            // always takes 0 to 7.
            if (colour < description.colours) {
                description.foreground[colour] = withParameter(setForeground, colour);
            }
        }
        for (int colour = 0; colour < 8; ++colour) {
            description.background[colour] = withParameter(setBackground, colour);
        }
    } else {
        description.colours = 0;
    }
    description.hideCursor = stringCapability("civis");
    description.showCursor = stringCapability("cnorm");
    description.enterAlternateScreen = stringCapability("smcup");
    description.leaveAlternateScreen = stringCapability("rmcup");
    description.keypadOn = stringCapability("smkx");
    description.keypadOff = stringCapability("rmkx");
    description.clearScreen = stringCapability("clear");
    description.autoMargins = tigetflag("am") > 0;
    description.eatsNewline = tigetflag("xenl") > 0;
    description.hasMetaKey = tigetflag("km") > 0;
    description.reportsMouse = !stringCapability("kmous").empty();
    // Every capability must be read before this point, because tigetstr, tigetnum and tigetflag
    // read the current entry, which is switched back next.
    TERMINAL* loaded = cur_term;
    set_curterm(previous);
    del_curterm(loaded);
    // This check comes after the entry is freed, so that a failure here does not leave the loaded
    // entry allocated.
    if (description.cursorAddress.empty()) {
        error = "the terminal cannot address the cursor";
        return std::nullopt;
    }
    return description;
}

std::string cursorAddressFor(const std::string& cursorAddress, int x, int y) {
    // cup takes the row first, so column 5, row 2 is filled as tiparm(cup, 2, 5).
    const char* filled = tiparm(cursorAddress.c_str(), y, x);
    return filled == nullptr ? std::string() : withoutPadding(filled);
}

}  // namespace quorbel::platform
