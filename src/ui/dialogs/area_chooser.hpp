// The list of all file areas, nine at a time, from which the sysop picks
// one area (the area a pane shows, the target of a move) or, in the multi
// mode, any number of them (the areas a duplicate search scans). Typing a
// digit opens a number entry that jumps to that area.
#pragma once

#include <string>
#include <vector>

#include "core/area_record.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

// One line of the list: the selection mark, "(007)", a blank, name:title.
std::string formatAreaLine(const AreaRecord& area, int index, bool selected);

// Single mode: the chosen index, or -1 after Esc.
int selectArea(WindowLayer& layer, const AreaTable& areas, int start);

// Multi mode: one flag per area, set for each chosen area; nothing (an
// empty vector) after Esc.
std::vector<bool> selectAreas(WindowLayer& layer, const AreaTable& areas, int start);

// The number entry opened by a digit: the typed index (below `count`), or
// -1 after Esc.
int enterAreaNumber(WindowLayer& layer, int firstDigit, int count);

}  // namespace quorbel::ui
