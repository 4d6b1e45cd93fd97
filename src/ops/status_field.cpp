/*
 * Serializes writes to a status line shared by several threads. writtenEnds_ records how far the
 * last text at each column reached, so a shorter text blanks the tail of a longer one, and clear
 * blanks a whole span. detach stops all output; rebind switches to another sink and forgets the
 * recorded ends.
 */
#include "ops/status_field.hpp"

#include <algorithm>
#include <string>

namespace quorbel::ops {

StatusField::StatusField(StatusSink& sink) : sink_(&sink) {}

void StatusField::write(int column, std::string_view text) {
    std::lock_guard held(mutex_);
    if (sink_ != nullptr) {
        const int end = column + static_cast<int>(text.size());
        int& writtenEnd = writtenEnds_[column];
        std::string shown(text);
        // Example: "ABCDEFGH" at 68 ends at 76; a later "XY" at 68 ends at 70 and gets 6 blanks
        // appended.
        if (writtenEnd > end) {
            shown.append(static_cast<std::size_t>(writtenEnd - end), ' ');
        }
        writtenEnd = end;
        ScreenLockGuard oneFrame(sink_->screenLock());
        sink_->putText(column, shown);
    }
}

void StatusField::clear(int column, int blanks, int cells) {
    std::lock_guard held(mutex_);
    if (sink_ == nullptr) {
        return;
    }
    int writtenEnd = column;
    // Every entry whose column falls in the span is removed, and its end widens the blanked area.
    const int spanEnd = column + std::max(blanks, cells);
    for (auto it = writtenEnds_.lower_bound(column);
         it != writtenEnds_.end() && it->first < spanEnd;) {
        writtenEnd = std::max(writtenEnd, it->second);
        it = writtenEnds_.erase(it);
    }
    ScreenLockGuard oneFrame(sink_->screenLock());
    const int blanked = std::max(column + blanks, writtenEnd) - column;
    sink_->putText(column, std::string(static_cast<std::size_t>(blanked), ' '));
    // The repaint covers at least `cells` columns, more if written text reached further.
    sink_->paintResting(column, std::max(column + cells, writtenEnd) - column);
}

void StatusField::detach() {
    std::lock_guard held(mutex_);
    sink_ = nullptr;
}

void StatusField::rebind(StatusSink& sink) {
    std::lock_guard held(mutex_);
    // Does nothing when detached or when given the same sink, so a detached field stays detached.
    if (sink_ != nullptr && sink_ != &sink) {
        sink_ = &sink;
        writtenEnds_.clear();
    }
}

}  // namespace quorbel::ops
