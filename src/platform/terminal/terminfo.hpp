// What the terminfo database knows about a terminal type: the sequences its
// keys send and the strings that move the cursor, set colours and switch
// screens. Read through ncursesw's terminfo level only; the program writes
// the screen itself.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.hpp"

namespace quorbel::platform {

struct TerminalDescription {
    std::vector<KeySequence> keys;
    std::string cursorAddress;  // cup, still with its parameters
    std::string resetAttributes;
    std::string bold;
    std::string reverse;
    std::array<std::string, 16> foreground;  // by ANSI colour number
    std::array<std::string, 8> background;
    int colours = 0;
    std::string hideCursor;
    std::string showCursor;
    std::string enterAlternateScreen;  // empty when the type has none
    std::string leaveAlternateScreen;
    std::string keypadOn;
    std::string keypadOff;
    std::string clearScreen;
    bool autoMargins = false;
    bool eatsNewline = false;   // xenl: writing the last column does not wrap yet
    bool hasMetaKey = false;    // km: Alt (Meta) reaches the program in some form
    bool reportsMouse = false;  // kmous: the terminal can report the mouse
};

// The description of terminal type `term` (the TERM variable when null), or
// nothing with the reason in `error`.
std::optional<TerminalDescription> loadTerminalDescription(const char* term, std::string& error);

// cup filled in for column x, row y.
std::string cursorAddressFor(const std::string& cursorAddress, int x, int y);

}  // namespace quorbel::platform
