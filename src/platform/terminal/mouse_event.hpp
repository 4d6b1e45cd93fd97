// What a terminal that reports the mouse tells: a button pressed or let go,
// or the wheel turned, at a cell of the screen (column and row from 0).
#pragma once

#include <cstdint>

namespace quorbel::platform {

enum class MouseAction : std::uint8_t { kNone, kPress, kRelease, kWheelUp, kWheelDown };

inline constexpr int kLeftButton = 0;
inline constexpr int kMiddleButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kUnknownButton = 3;  // the old encoding's release names none

struct MouseEvent {
    MouseAction action = MouseAction::kNone;
    int button = kLeftButton;
    int x = 0;
    int y = 0;
    int clicks = 0;  // of a press: 2 for the second press of a double click, else 1

    bool operator==(const MouseEvent&) const = default;
};

}  // namespace quorbel::platform
