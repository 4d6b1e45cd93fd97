/*
 * Maps keys to the scan codes a PC keyboard reports. altScanCode turns a typed byte into the code
 * the PC gives for it with Alt held. ctrlForm, altForm and shiftForm turn a plain function or
 * cursor key's code into its modified form. F1 to F10 are moved by their offset from F1, since
 * each modified block is ten codes in a row. Cursor keys go through a table, since their modified
 * codes are scattered. Shift has no cursor table, so cursor keys come back unchanged from
 * shiftForm.
 */
#include "platform/terminal/pc_keys.hpp"

#include <array>
#include <string_view>

namespace quorbel::platform {

namespace {

// A run of keys whose scan codes rise by one from firstScan, left to right.
struct RowOfKeys {
    std::string_view keys;
    int firstScan;
};

// The letter rows of the PC keyboard: Alt with a key gives the key's
// position on the board.
constexpr std::array<RowOfKeys, 3> kLetterRows = {{
    {"qwertyuiop[]", 0x10},
    {"asdfghjkl;'`", 0x1E},
    {"zxcvbnm,./", 0x2C},
}};

struct Form {
    int plain;
    int ctrl;
    int alt;
};

constexpr std::array<Form, 10> kCursorForms = {{
    {kScanHome, kScanCtrlHome, kScanAltHome},
    {kScanUp, kScanCtrlUp, kScanAltUp},
    {kScanPgUp, kScanCtrlPgUp, kScanAltPgUp},
    {kScanLeft, kScanCtrlLeft, kScanAltLeft},
    {kScanRight, kScanCtrlRight, kScanAltRight},
    {kScanEnd, kScanCtrlEnd, kScanAltEnd},
    {kScanDown, kScanCtrlDown, kScanAltDown},
    {kScanPgDn, kScanCtrlPgDn, kScanAltPgDn},
    {kScanInsert, kScanCtrlInsert, kScanAltInsert},
    {kScanDel, kScanCtrlDel, kScanAltDel},
}};

bool isFunctionKey(int scanCode) {
    return scanCode >= kScanF1 && scanCode <= kScanF10;
}

}  // namespace

int altScanCode(unsigned char key) {
    // Upper case is folded to lower, so Alt-F and Alt-f give the same code.
    if (key >= 'A' && key <= 'Z') {
        key = static_cast<unsigned char>(key - 'A' + 'a');
    }
    for (const RowOfKeys& row : kLetterRows) {
        const std::size_t at = row.keys.find(static_cast<char>(key));
        if (at != std::string_view::npos) {
            // For 'f', at index 3 of "asdfghjkl;'`": 0x1E + 3 = 0x21.
            return row.firstScan + static_cast<int>(at);
        }
    }
    if (key == '\\') {
        return 0x2B;
    }
    if (key >= '1' && key <= '9') {
        // '1' gives 0x78 and '9' gives 0x80; '0' below goes on at 0x81.
        return 0x78 + (key - '1');
    }
    switch (key) {
        case '0':
            return 0x81;
        case '-':
            return 0x82;
        case '=':
            return 0x83;
        case 13:
            return 0x1C;
        case 8:
        case 127:
            return 0x0E;
        case 9:
            return 0xA5;
        default:
            return 0;
    }
}

int ctrlForm(int scanCode) {
    if (isFunctionKey(scanCode)) {
        // For F3 (0x3D): 0x5E + 2 = 0x60.
        return kScanCtrlF1 + (scanCode - kScanF1);
    }
    for (const Form& form : kCursorForms) {
        if (form.plain == scanCode) {
            return form.ctrl;
        }
    }
    return scanCode;
}

int altForm(int scanCode) {
    if (isFunctionKey(scanCode)) {
        return kScanAltF1 + (scanCode - kScanF1);
    }
    for (const Form& form : kCursorForms) {
        if (form.plain == scanCode) {
            return form.alt;
        }
    }
    return scanCode;
}

int shiftForm(int scanCode) {
    if (isFunctionKey(scanCode)) {
        return kScanShiftF1 + (scanCode - kScanF1);
    }
    // Only F1 to F10 have Shift forms here; any other code is returned as given.
    return scanCode;
}

}  // namespace quorbel::platform
