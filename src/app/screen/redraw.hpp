// What a command leaves to be drawn again, from least to most. Commands
// change the panes' state and say which of these it needs; the main loop
// draws it once, after the command.
#pragma once

#include <algorithm>

namespace quorbel {

enum class Redraw {
    kNothing,    // nothing changed on screen, or the command drew its own dialog
    kCursorBar,  // the cursor moved among the entries drawn: the bar moves
    kPane,       // the active pane's entries, from its topIndex
    kBothPanes,  // both panes (both may show one list)
    kScreen,     // the menu bar and both panes, laid out anew
};

// The larger of two needs: what covers both.
[[nodiscard]] constexpr Redraw combined(Redraw a, Redraw b) {
    return std::max(a, b);
}

}  // namespace quorbel
