#include "platform/terminal/click_counter.hpp"

namespace quorbel::platform {

void ClickCounter::count(MouseEvent& event, std::int64_t nowMs) {
    if (event.action != MouseAction::kPress) {
        // The wheel moves what lies under the pointer: a press after it
        // falls on something else.
        if (event.action != MouseAction::kRelease) {
            last_.reset();
        }
        return;
    }
    const bool second = last_ && last_->button == event.button && last_->x == event.x &&
                        last_->y == event.y && nowMs - last_->atMs <= doubleClickMs_ &&
                        nowMs >= last_->atMs;
    event.clicks = second ? 2 : 1;
    if (second) {
        last_.reset();
    } else {
        last_ = Press{event.button, event.x, event.y, nowMs};
    }
}

}  // namespace quorbel::platform
