/*
 * Keeps the grid's cells and, for each row, the leftmost and rightmost column changed since
 * clearDamage. A row counts as clean when first > last, as the constructor's {columns, -1} makes
 * it.
 */
#include "platform/terminal/screen.hpp"

#include <algorithm>

namespace quorbel::platform {

CellGrid::CellGrid(int columns, int rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)),
      damage_(static_cast<std::size_t>(rows_), Span{columns_, -1}) {}

void CellGrid::set(int x, int y, Cell cell) {
    if (!contains(x, y)) {
        return;
    }
    Cell& target = cells_[index(x, y)];
    // An unchanged cell leaves the damage untouched, so setting the same picture again sends
    // nothing.
    if (target == cell) {
        return;
    }
    target = cell;
    Span& span = damage_[y];
    span.first = std::min(span.first, x);
    span.last = std::max(span.last, x);
    anyDamage_ = true;
}

void CellGrid::damageAll() {
    // A grid with no columns has no span to mark.
    if (columns_ <= 0) {
        return;
    }
    std::fill(damage_.begin(), damage_.end(), Span{0, columns_ - 1});
    anyDamage_ = !damage_.empty();
}

void CellGrid::clearDamage() {
    if (!anyDamage_) {
        return;
    }
    std::fill(damage_.begin(), damage_.end(), Span{columns_, -1});
    anyDamage_ = false;
}

}  // namespace quorbel::platform
