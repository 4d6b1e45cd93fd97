/*
 * Keeps one status field, drawing into the menu bar through a sink. A new bar gets a new sink,
 * bound before the old one is freed; reset detaches the field first.
 */
#include "app/screen/status_field_owner.hpp"

#include "ui/palette.hpp"

namespace quorbel {

void MenuBarStatus::putText(int column, std::string_view text) {
    layer_.putTextAt(bar_, column, 0, text);
}

void MenuBarStatus::paintResting(int column, int count) {
    layer_.paintCells(bar_, column, 0, ui::palette::kStatusResting, count);
}

std::shared_ptr<ops::StatusField> StatusFieldOwner::field(ui::WindowLayer& layer,
                                                          ui::TextWindow bar) {
    if (!field_) {
        sink_ = std::make_unique<MenuBarStatus>(layer, bar);
        field_ = std::make_shared<ops::StatusField>(*sink_);
    } else if (sink_->bar() != bar) {
        auto next = std::make_unique<MenuBarStatus>(layer, bar);
        field_->rebind(*next);
        sink_ = std::move(next);  // the field no longer uses the old one
    }
    return field_;
}

void StatusFieldOwner::reset() {
    if (field_) {
        // Threads may still hold the field, so it is detached before the sink below goes.
        field_->detach();
        field_.reset();
    }
    sink_.reset();
}

}  // namespace quorbel
