// Message boxes for the threads that read beside the main thread: a box
// shows and waits for a key, and only the main thread may read keys. What
// another thread says is held, whole, until the main thread shows it
// (showHeld); what the main thread says is shown at once.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/message_boxes.hpp"

namespace quorbel {

class HeldMessages final : public MessageBoxes {
  public:
    // Made on the main thread, which `shown` shows on.
    explicit HeldMessages(MessageBoxes& shown);

    void showMessage(std::initializer_list<std::string_view> lines, int wait) override;
    void showNotice(std::initializer_list<std::string_view> lines, int wait) override;
    // Readers ask nothing.
    std::string askFileName(std::string_view) override { return {}; }

    // Shows what other threads said meanwhile; on the main thread only.
    void showHeld();

  private:
    struct Held {
        std::vector<std::string> lines;
        int wait = 0;
        bool notice = false;
    };
    void hold(std::initializer_list<std::string_view> lines, int wait, bool notice);

    MessageBoxes& shown_;
    const std::thread::id mainThread_;
    std::mutex lock_;
    std::vector<Held> held_;
};

}  // namespace quorbel
