// Terminals report each press of a button alone; a double click is told
// here: the second press of the same button on the same cell soon after the
// first.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/terminal/mouse_event.hpp"

namespace quorbel::platform {

inline constexpr std::int64_t kDoubleClickMs = 400;

class ClickCounter {
  public:
    explicit ClickCounter(std::int64_t doubleClickMs = kDoubleClickMs)
        : doubleClickMs_(doubleClickMs) {}

    // Sets the clicks of a press that came at `nowMs` (any steady clock in
    // milliseconds): 2 when it completes a double click, else 1. A third
    // quick press starts anew, and so does a press after the wheel turned.
    // Other events pass unchanged.
    void count(MouseEvent& event, std::int64_t nowMs);

  private:
    struct Press {
        int button;
        int x;
        int y;
        std::int64_t atMs;
    };
    std::int64_t doubleClickMs_;
    std::optional<Press> last_;  // the single press a second one may complete
};

}  // namespace quorbel::platform
