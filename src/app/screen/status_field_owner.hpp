// The status field on the main screen's menu bar: the sink that draws the
// field's cells into the bar through the window layer, and the owner that
// keeps one field for the screen's lifetime and detaches it when it goes
// (threads hold the field itself).
#pragma once

#include <memory>

#include "ops/status_field.hpp"
#include "ui/window_layer.hpp"

namespace quorbel {

// The field's row: the menu bar's window.
class MenuBarStatus final : public ops::StatusSink {
  public:
    MenuBarStatus(ui::WindowLayer& layer, ui::TextWindow bar) : layer_(layer), bar_(bar) {}
    void putText(int column, std::string_view text) override;
    void paintResting(int column, int count) override;
    ScreenLock& screenLock() override { return layer_.screenLock(); }
    ui::TextWindow bar() const { return bar_; }

  private:
    ui::WindowLayer& layer_;
    ui::TextWindow bar_;
};

class StatusFieldOwner {
  public:
    StatusFieldOwner() = default;
    ~StatusFieldOwner() { reset(); }
    StatusFieldOwner(const StatusFieldOwner&) = delete;
    StatusFieldOwner& operator=(const StatusFieldOwner&) = delete;

    // The field, made on first use; an existing one writes to `bar` from
    // now on.
    std::shared_ptr<ops::StatusField> field(ui::WindowLayer& layer, ui::TextWindow bar);
    void reset();

  private:
    std::unique_ptr<MenuBarStatus> sink_;
    std::shared_ptr<ops::StatusField> field_;
};

}  // namespace quorbel
