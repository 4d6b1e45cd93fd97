// Saving the list a pane shows.
#include "app/commands/command_handlers.hpp"
#include "app/screen/area_change.hpp"
#include "app/screen/save_or_abandon.hpp"

namespace quorbel {

Redraw saveList(CommandCall& call) {
    // The save draws every pane that shows the list as written.
    static_cast<void>(savePane(call.app, *call.screen->activeView().pane));
    return Redraw::kNothing;
}

}  // namespace quorbel
