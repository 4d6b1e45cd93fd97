// The menu bar's status field as background threads write to it. A viewer
// thread may outlive the screen (the program never waits for viewers at
// the end): once the owner is gone, writes do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "ui/window_layer.hpp"

namespace quorbel::ops {

class StatusField {
  public:
    StatusField(ui::WindowLayer& layer, ui::TextWindow bar);

    // Writes text at a column of the bar's row, under the screen lock, as
    // one frame.
    void write(int column, std::string_view text);
    void paint(int column, std::uint8_t attr, int count);

    // From now on writes do nothing; waits for one under way.
    void detach();

  private:
    std::mutex mutex_;
    ui::WindowLayer* layer_;
    ui::TextWindow bar_;
};

// Owns a StatusField for the screen's lifetime and detaches it when it goes;
// threads hold the field itself.
class StatusFieldOwner {
  public:
    StatusFieldOwner() = default;
    ~StatusFieldOwner() { reset(); }
    StatusFieldOwner(const StatusFieldOwner&) = delete;
    StatusFieldOwner& operator=(const StatusFieldOwner&) = delete;

    std::shared_ptr<StatusField> field(ui::WindowLayer& layer, ui::TextWindow bar);
    void reset();

  private:
    std::shared_ptr<StatusField> field_;
};

}  // namespace quorbel::ops
