// A list dialog's window as its cursor moves: the lines from the cursor's
// top line down, and the bar over the highlighted line. A move draws only
// what it changed (the bar's two rows, one scrolled line, or the window),
// in one frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/list_cursor.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

// The bar: `cells` cells from `column` painted `on` over the highlighted
// row, and `off` again when it leaves.
struct ListBar {
    int column = 0;
    int cells = 0;
    std::uint8_t on = 0;
    std::uint8_t off = 0;
};

class ListWindow {
  public:
    // Writes the line that stands on a window row (the cursor's top line
    // plus the row).
    using RowWriter = std::function<void(int row)>;

    ListWindow(WindowLayer& layer, TextWindow window, ListCursor& cursor, RowWriter writeRow,
               std::optional<ListBar> bar);

    ListCursor& cursor() { return cursor_; }

    // Moves the cursor and draws what the move changed.
    void move(ListMove move);

    // The whole window again: blank, its lines, the bar.
    void draw();

  private:
    void paintBar(int row, bool on);

    WindowLayer& layer_;
    TextWindow window_;
    ListCursor& cursor_;
    RowWriter writeRow_;
    std::optional<ListBar> bar_;
};

}  // namespace quorbel::ui
