// SerialMessages: lets the threads that read areas for a batch mode report
// through one MessageBoxes, one whole message at a time.
#pragma once

#include <mutex>

#include "core/message_boxes.hpp"

namespace quorbel::batch {

class SerialMessages final : public MessageBoxes {
  public:
    // `lock` may also guard other output of the same threads.
    SerialMessages(MessageBoxes& messages, std::mutex& lock) : messages_(messages), lock_(lock) {}

    void showMessage(std::initializer_list<std::string_view> lines, int wait) override {
        const std::lock_guard guard(lock_);
        messages_.showMessage(lines, wait);
    }
    void showNotice(std::initializer_list<std::string_view> lines, int wait) override {
        const std::lock_guard guard(lock_);
        messages_.showNotice(lines, wait);
    }
    // Reading threads ask nothing.
    std::string askFileName(std::string_view) override { return {}; }

  private:
    MessageBoxes& messages_;
    std::mutex& lock_;
};

}  // namespace quorbel::batch
