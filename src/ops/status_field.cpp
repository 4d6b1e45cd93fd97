#include "ops/status_field.hpp"

#include <algorithm>
#include <string>

namespace quorbel::ops {

StatusField::StatusField(ui::WindowLayer& layer, ui::TextWindow bar) : layer_(&layer), bar_(bar) {}

void StatusField::write(int column, std::string_view text) {
    std::lock_guard held(mutex_);
    if (layer_ != nullptr) {
        const int end = column + static_cast<int>(text.size());
        int& writtenEnd = writtenEnds_[column];
        std::string shown(text);
        if (writtenEnd > end) {
            shown.append(static_cast<std::size_t>(writtenEnd - end), ' ');
        }
        writtenEnd = end;
        ScreenLockGuard oneFrame(layer_->screenLock());
        layer_->putTextAt(bar_, column, 0, shown);
    }
}

void StatusField::clear(int column, int blanks, std::uint8_t attr, int cells) {
    std::lock_guard held(mutex_);
    if (layer_ == nullptr) {
        return;
    }
    int writtenEnd = column;
    const int spanEnd = column + std::max(blanks, cells);
    for (auto it = writtenEnds_.lower_bound(column);
         it != writtenEnds_.end() && it->first < spanEnd;) {
        writtenEnd = std::max(writtenEnd, it->second);
        it = writtenEnds_.erase(it);
    }
    ScreenLockGuard oneFrame(layer_->screenLock());
    const int blanked = std::max(column + blanks, writtenEnd) - column;
    layer_->putTextAt(bar_, column, 0, std::string(static_cast<std::size_t>(blanked), ' '));
    layer_->paintCells(bar_, column, 0, attr, std::max(column + cells, writtenEnd) - column);
}

void StatusField::paint(int column, std::uint8_t attr, int count) {
    std::lock_guard held(mutex_);
    if (layer_ != nullptr) {
        ScreenLockGuard oneFrame(layer_->screenLock());
        layer_->paintCells(bar_, column, 0, attr, count);
    }
}

void StatusField::detach() {
    std::lock_guard held(mutex_);
    layer_ = nullptr;
}

void StatusField::rebind(ui::TextWindow bar) {
    std::lock_guard held(mutex_);
    if (bar_ != bar) {
        bar_ = bar;
        writtenEnds_.clear();
    }
}

std::shared_ptr<StatusField> StatusFieldOwner::field(ui::WindowLayer& layer, ui::TextWindow bar) {
    if (!field_) {
        field_ = std::make_shared<StatusField>(layer, bar);
    } else {
        field_->rebind(bar);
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
