// The selected-files dialog: before an operation deletes or moves several
// files, the sysop sees the lines of the entries it will work on, drops any
// of them with Space, and accepts with Enter or aborts with Esc. It knows
// only the lines; the caller says what they stand for.
#pragma once

#include <string>
#include <vector>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

struct SelectionAnswer {
    // Enter, or Space dropped every line; false after Esc.
    bool accepted = false;
    // Positions (into the lines given) of the lines left, in their order.
    std::vector<int> kept;
};

SelectionAnswer confirmLines(WindowLayer& layer, const std::vector<std::string>& lines);

}  // namespace quorbel::ui
