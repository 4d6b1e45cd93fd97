// The commands on the list a pane shows: saving it and changing its area.
#include "app/commands/command_handlers.hpp"
#include "app/screen/area_change.hpp"
#include "app/screen/save_or_abandon.hpp"

namespace quorbel {

Redraw saveList(CommandCall& call) {
    // The save draws every pane that shows the list as written.
    static_cast<void>(savePane(call.app, *call.screen->activeView().pane));
    return Redraw::kNothing;
}

Redraw changeArea(CommandCall& call) {
    return changeAreaOfActivePane(call.app, call.command);
}

}  // namespace quorbel
