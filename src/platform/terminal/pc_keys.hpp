// The PC keyboard's scan codes for the extended keys a terminal can send:
// function keys, the cursor block, and their Ctrl, Alt and Shift forms. The
// key decoder turns terminal sequences into these; the program's key names
// are taken from here.
#pragma once

namespace quorbel::platform {

inline constexpr int kScanShiftTab = 0x0F;
inline constexpr int kScanF1 = 0x3B;  // F1 to F10 are 0x3B to 0x44
inline constexpr int kScanF10 = 0x44;
inline constexpr int kScanHome = 0x47;
inline constexpr int kScanUp = 0x48;
inline constexpr int kScanPgUp = 0x49;
inline constexpr int kScanLeft = 0x4B;
inline constexpr int kScanRight = 0x4D;
inline constexpr int kScanEnd = 0x4F;
inline constexpr int kScanDown = 0x50;
inline constexpr int kScanPgDn = 0x51;
inline constexpr int kScanInsert = 0x52;
inline constexpr int kScanDel = 0x53;
inline constexpr int kScanShiftF1 = 0x54;  // to 0x5D
inline constexpr int kScanCtrlF1 = 0x5E;   // to 0x67
inline constexpr int kScanAltF1 = 0x68;    // to 0x71
inline constexpr int kScanCtrlLeft = 0x73;
inline constexpr int kScanCtrlRight = 0x74;
inline constexpr int kScanCtrlEnd = 0x75;
inline constexpr int kScanCtrlPgDn = 0x76;
inline constexpr int kScanCtrlHome = 0x77;
inline constexpr int kScanCtrlPgUp = 0x84;
inline constexpr int kScanF11 = 0x85;
inline constexpr int kScanF12 = 0x86;
inline constexpr int kScanCtrlUp = 0x8D;
inline constexpr int kScanCtrlDown = 0x91;
inline constexpr int kScanCtrlInsert = 0x92;
inline constexpr int kScanCtrlDel = 0x93;
inline constexpr int kScanAltHome = 0x97;
inline constexpr int kScanAltUp = 0x98;
inline constexpr int kScanAltPgUp = 0x99;
inline constexpr int kScanAltLeft = 0x9B;
inline constexpr int kScanAltRight = 0x9D;
inline constexpr int kScanAltEnd = 0x9F;
inline constexpr int kScanAltDown = 0xA0;
inline constexpr int kScanAltPgDn = 0xA1;
inline constexpr int kScanAltInsert = 0xA2;
inline constexpr int kScanAltDel = 0xA3;
// Not a key: the terminal changed its size (the screen's columns() and
// rows() say the new one). Beyond any scan code a keyboard sends.
inline constexpr int kScanResize = 0x1FF;
// Not a key either: a mouse report (KeyEvent::mouse says what happened).
// Only the main screen and the menus look at it; dialogs never see one.
inline constexpr int kScanMouse = 0x200;
// Not a PC key: a character typed in a UTF-8 terminal that code page 437
// lacks (KeyEvent::codePoint says which). Characters the code page has come
// as their code-page-437 byte, as ordinary keys.
inline constexpr int kScanTyped = 0x201;

// The Alt form of a letter, digit or punctuation key as the PC reports it
// (Alt-F is 0x21), or 0 when the PC has none.
int altScanCode(unsigned char key);

// How a modifier changes an extended key: the Ctrl or Alt form of a cursor
// or function key's scan code, or the code unchanged when the PC has no such
// form.
int ctrlForm(int scanCode);
int altForm(int scanCode);
int shiftForm(int scanCode);

}  // namespace quorbel::platform
