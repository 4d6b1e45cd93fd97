#include "ops/status_field.hpp"

namespace quorbel::ops {

StatusField::StatusField(ui::WindowLayer& layer, ui::TextWindow bar) : layer_(&layer), bar_(bar) {}

void StatusField::write(int column, std::string_view text) {
    std::lock_guard held(mutex_);
    if (layer_ != nullptr) {
        ui::ScreenLockGuard oneFrame(layer_->screenLock());
        layer_->putTextAt(bar_, column, 0, text);
    }
}

void StatusField::paint(int column, std::uint8_t attr, int count) {
    std::lock_guard held(mutex_);
    if (layer_ != nullptr) {
        ui::ScreenLockGuard oneFrame(layer_->screenLock());
        layer_->paintCells(bar_, column, 0, attr, count);
    }
}

void StatusField::detach() {
    std::lock_guard held(mutex_);
    layer_ = nullptr;
}

std::shared_ptr<StatusField> StatusFieldOwner::field(ui::WindowLayer& layer, ui::TextWindow bar) {
    if (!field_) {
        field_ = std::make_shared<StatusField>(layer, bar);
    }
    return field_;
}

void StatusFieldOwner::reset() {
    if (field_) {
        field_->detach();
        field_.reset();
    }
}

}  // namespace quorbel::ops
