#include "app/commands/mouse_commands.hpp"

#include "app/commands/menu_ring.hpp"
#include "app/screen/pane_pointer.hpp"

namespace quorbel {

namespace {

Command clickOnPane(MainScreen& screen, const platform::MouseEvent& mouse) {
    const int number = paneAt(screen, mouse.x, mouse.y);
    if (number < 0) {
        return Command::kNone;
    }
    PaneView& view = screen.view(number);
    const bool wasActive = &view == &screen.activeView();
    if (!wasActive) {
        screen.switchPane();
    }
    const ui::WindowPoint at = screen.context().layer.getWindowOrigin(view.window);
    const int slot = entrySlotAtRow(view, mouse.y - at.y);
    if (slot < 0 || mouse.x < at.x || mouse.x >= at.x + view.width) {
        return Command::kNone;
    }
    // The second press of a double click marks the entry the first one put
    // the cursor on. Where the first one scrolled another entry under the
    // pointer, it is a click like the first.
    if (mouse.clicks == 2 && wasActive && slot == view.pane->cursorOffset) {
        return Command::kToggleMark;
    }
    moveCursorToSlot(screen, slot);
    return Command::kNone;
}

}  // namespace

Command commandForMouse(MainScreen& screen, const platform::MouseEvent& mouse) {
    switch (mouse.action) {
        case platform::MouseAction::kPress:
            if (mouse.button != platform::kLeftButton) {
                return Command::kNone;
            }
            if (mouse.y == 0) {
                return menuAtBarColumn(mouse.x);
            }
            return clickOnPane(screen, mouse);
        case platform::MouseAction::kWheelUp:
        case platform::MouseAction::kWheelDown: {
            const int number = paneAt(screen, mouse.x, mouse.y);
            if (number >= 0) {
                const bool down = mouse.action == platform::MouseAction::kWheelDown;
                scrollPane(screen, screen.view(number), down ? kWheelEntries : -kWheelEntries);
            }
            return Command::kNone;
        }
        default:
            return Command::kNone;
    }
}

}  // namespace quorbel
