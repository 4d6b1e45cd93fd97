// What the mouse does on the main screen. A left click on a menu title
// opens that menu; on a pane it makes that pane active and puts the cursor
// on the entry clicked; a double click on the cursor's entry marks or
// unmarks it as Space does; the wheel scrolls the pane under the pointer.
#pragma once

#include "app/commands/commands.hpp"
#include "app/screen/main_screen.hpp"
#include "platform/terminal/mouse_event.hpp"

namespace quorbel {

// Entries the view moves for one step of the wheel.
inline constexpr int kWheelEntries = 3;

// Carries out what only moves the view or the cursor, and gives the command
// that remains for the dispatch (a menu, Space's mark), or kNone.
Command commandForMouse(MainScreen& screen, const platform::MouseEvent& mouse);

}  // namespace quorbel
