/*
 * Runs the delete, edit-descriptions, move and reposition commands on the active pane through the
 * ops functions, each given an OperationContext built fresh from the App; any other command
 * returns false with nothing done.
 */
#include "app/operation_commands.hpp"

#include "ops/delete_marked.hpp"
#include "ops/description_edit.hpp"
#include "ops/move_entry.hpp"
#include "ops/reposition_marked.hpp"

namespace quorbel {

namespace {

ops::OperationContext contextOf(App& app) {
    return {*app.windows, app.areas, app.config, *app.messages, *app.mainScreen, app.io.sleeper};
}

}  // namespace

bool runOperationCommand(App& app, Command command) {
    if (command != Command::kDelete && command != Command::kReposition &&
        command != Command::kMove && command != Command::kEditDescriptions) {
        return false;
    }
    MainScreen& screen = *app.mainScreen;
    filelist::FilePane& pane = *screen.activeView().pane;
    // With an empty list there is nothing to work on.
    if (pane.list.count() == 0) {
        // An empty list still returns true, so the command counts as handled.
        return true;
    }
    ops::OperationContext context = contextOf(app);
    switch (command) {
        case Command::kDelete:
            ops::deleteMarked(context, pane);
            break;
        case Command::kEditDescriptions:
            ops::editMarked(context, pane);
            break;
        case Command::kMove:
            ops::moveMarked(context, pane);
            break;
        case Command::kReposition:
            // Only reposition is followed by a redraw here, and only when repositionMarked returns
            // true.
            if (ops::repositionMarked(pane, *app.messages)) {
                screen.redrawPane(pane);
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace quorbel
