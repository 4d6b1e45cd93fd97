/*
 * Turns an extended key's scan code into a name for display. The fixed table is searched first,
 * then scan codes between F2 and F9 are named by function-key number, and any other code is shown
 * in hexadecimal.
 */
#include "ui/key_names.hpp"

#include <array>
#include <cstdio>
#include <string_view>

namespace quorbel::ui::keys {

namespace {

struct NamedKey {
    int scan;
    std::string_view name;
};

// The table is searched in order and the first equal scan code wins; its size, 34, must match the
// number of entries.
constexpr std::array<NamedKey, 34> kNames = {{
    {kAltE, "Alt-E"},
    {kAltR, "Alt-R"},
    {kAltI, "Alt-I"},
    {kAltO, "Alt-O"},
    {kAltP, "Alt-P"},
    {kAltA, "Alt-A"},
    {kAltS, "Alt-S"},
    {kAltD, "Alt-D"},
    {kAltF, "Alt-F"},
    {kAltX, "Alt-X"},
    {kAltC, "Alt-C"},
    {kAltV, "Alt-V"},
    {kAltN, "Alt-N"},
    {kF1, "F1"},
    {kF10, "F10"},
    {kHome, "Home"},
    {kUp, "Up"},
    {kPgUp, "PgUp"},
    {kLeft, "Left"},
    {kRight, "Right"},
    {kEnd, "End"},
    {kDown, "Down"},
    {kPgDn, "PgDn"},
    {kDel, "Del"},
    {kCtrlLeft, "Ctrl-Left"},
    {kCtrlRight, "Ctrl-Right"},
    {kCtrlPgDn, "Ctrl-PgDn"},
    {kCtrlPgUp, "Ctrl-PgUp"},
    {kCtrlUp, "Ctrl-Up"},
    {kCtrlDown, "Ctrl-Down"},
    {kAltUp, "Alt-Up"},
    {kAltDown, "Alt-Down"},
    {kF2, "F2"},
    {kF9, "F9"},
}};

}  // namespace

std::string extendedKeyName(int scanCode) {
    for (const NamedKey& key : kNames) {
        if (key.scan == scanCode) {
            return std::string(key.name);
        }
    }
    char text[16];
    // kF2 and kF9 are kF1 + 1 and kF1 + 8, so this covers F3 to F8: kF1 + 4 gives "F5".
    if (scanCode > kF2 && scanCode < kF9) {
        std::snprintf(text, sizeof text, "F%d", scanCode - kF1 + 1);
    } else {
        // Only the low byte is shown, so the text always fits in 16 bytes, as in "scan 0xFF".
        std::snprintf(text, sizeof text, "scan 0x%02X", static_cast<unsigned>(scanCode & 0xFF));
    }
    return text;
}

}  // namespace quorbel::ui::keys
