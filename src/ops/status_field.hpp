// The menu bar's status field as background threads write to it. A viewer
// thread may outlive the screen (the program never waits for viewers at
// the end): once the owner is gone, writes do nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "ui/window_layer.hpp"

namespace quorbel::ops {

class StatusField {
  public:
    StatusField(ui::WindowLayer& layer, ui::TextWindow bar);

    // Writes text at a column of the bar's row, under the screen lock, as
    // one frame. A longer text written at that column before is blanked out
    // beyond the new one.
    void write(int column, std::string_view text);
    void paint(int column, std::uint8_t attr, int count);

    // Ends a thread's progress: blanks `blanks` cells from the column and
    // paints `cells` cells with attr, each widened to cover every text
    // written from a column of that span, so that no letter stays behind.
    void clear(int column, int blanks, std::uint8_t attr, int cells);

    // From now on writes do nothing; waits for one under way.
    void detach();

    // Writes go to this bar from now on: the screen was laid out again with
    // a new menu bar.
    void rebind(ui::TextWindow bar);

  private:
    std::mutex mutex_;
    ui::WindowLayer* layer_;
    ui::TextWindow bar_;
    std::map<int, int> writtenEnds_;  // by the column written at: the end
};

// Owns a StatusField for the screen's lifetime and detaches it when it goes;
// threads hold the field itself.
class StatusFieldOwner {
  public:
    StatusFieldOwner() = default;
    ~StatusFieldOwner() { reset(); }
    StatusFieldOwner(const StatusFieldOwner&) = delete;
    StatusFieldOwner& operator=(const StatusFieldOwner&) = delete;

    // The field, made on first use; an existing one writes to `bar` from
    // now on.
    std::shared_ptr<StatusField> field(ui::WindowLayer& layer, ui::TextWindow bar);
    void reset();

  private:
    std::shared_ptr<StatusField> field_;
};

}  // namespace quorbel::ops
