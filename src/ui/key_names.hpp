// The keys the program reacts to, by name. Ordinary keys are character
// codes; extended keys are the PC scan codes that readKey gives after a 0.
#pragma once

#include <string>

#include "platform/terminal/pc_keys.hpp"

namespace quorbel::ui::keys {

// Ordinary keys.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;

// Extended keys (scan codes).
inline constexpr int kAltE = 0x12;
inline constexpr int kAltR = 0x13;
inline constexpr int kAltI = 0x17;
inline constexpr int kAltO = 0x18;
inline constexpr int kAltP = 0x19;
inline constexpr int kAltA = 0x1E;
inline constexpr int kAltS = 0x1F;
inline constexpr int kAltD = 0x20;
inline constexpr int kAltF = 0x21;
inline constexpr int kAltX = 0x2D;
inline constexpr int kAltC = 0x2E;
inline constexpr int kAltV = 0x2F;
inline constexpr int kAltN = 0x31;
inline constexpr int kF1 = platform::kScanF1;
inline constexpr int kF2 = platform::kScanF1 + 1;
inline constexpr int kF9 = platform::kScanF1 + 8;
inline constexpr int kF10 = platform::kScanF10;
inline constexpr int kHome = platform::kScanHome;
inline constexpr int kUp = platform::kScanUp;
inline constexpr int kPgUp = platform::kScanPgUp;
inline constexpr int kLeft = platform::kScanLeft;
inline constexpr int kRight = platform::kScanRight;
inline constexpr int kEnd = platform::kScanEnd;
inline constexpr int kDown = platform::kScanDown;
inline constexpr int kPgDn = platform::kScanPgDn;
inline constexpr int kDel = platform::kScanDel;
inline constexpr int kCtrlLeft = platform::kScanCtrlLeft;
inline constexpr int kCtrlRight = platform::kScanCtrlRight;
inline constexpr int kCtrlPgDn = platform::kScanCtrlPgDn;
inline constexpr int kCtrlPgUp = platform::kScanCtrlPgUp;
inline constexpr int kCtrlUp = platform::kScanCtrlUp;
inline constexpr int kCtrlDown = platform::kScanCtrlDown;
inline constexpr int kAltUp = platform::kScanAltUp;
inline constexpr int kAltDown = platform::kScanAltDown;

// The name of an extended key of the table above ("Alt-F", "Ctrl-PgUp",
// "F10"), or "scan 0xNN" for any other scan code.
std::string extendedKeyName(int scanCode);

}  // namespace quorbel::ui::keys
