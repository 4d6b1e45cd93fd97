// Message boxes for a background thread: each one shown under the screen
// lock, so that it never draws into a frame the main thread is drawing.
#pragma once

#include "core/message_boxes.hpp"
#include "core/screen_lock.hpp"

namespace quorbel {

class LockedMessages final : public MessageBoxes {
  public:
    LockedMessages(MessageBoxes& messages, ScreenLock& lock) : messages_(messages), lock_(lock) {}

    void showMessage(std::initializer_list<std::string_view> lines, int wait) override {
        ScreenLockGuard held(lock_);
        messages_.showMessage(lines, wait);
    }
    std::string askFileName(std::string_view) override { return {}; }

  private:
    MessageBoxes& messages_;
    ScreenLock& lock_;
};

}  // namespace quorbel
