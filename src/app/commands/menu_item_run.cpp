/*
 * Runs a command chosen from a menu. It first refuses the command on an empty list unless the
 * command needs no entry. With nothing marked, it marks the cursor entry for the command, then
 * clears that mark afterwards and redraws the pane.
 */
#include "app/commands/menu_item_run.hpp"

#include "app/commands/command_table.hpp"

namespace quorbel {

namespace {

bool runsOnEmptyList(Command item) {
    switch (item) {
        case Command::kAdoptOrphans:
        case Command::kSave:
        case Command::kLocate:
        case Command::kRename:
        case Command::kExit:
            return true;
        default:
            return false;
    }
}

}  // namespace

AfterCommand runMenuItem(App& app, Command item) {
    // kNone and a missing main screen skip the selection handling, as there is no pane to read.
    if (item == Command::kNone || !app.mainScreen) {
        return runCommand(app, item);
    }
    filelist::FilePane& pane = *app.mainScreen->activeView().pane;
    filelist::FileList& list = pane.list;
    if (list.count() == 0 && !runsOnEmptyList(item)) {
        return AfterCommand::kGoOn;
    }
    const bool nothingMarked = list.marks.empty();
    // Sorts get no mark, since with none marked they take every file entry. For example, with the
    // cursor at index 4 and nothing marked, Delete runs with marks {4}.
    if (nothingMarked && list.count() > 0 && sortKeyOf(item) == 0) {
        list.marks = {pane.cursorIndex()};
    }
    const AfterCommand after = runCommand(app, item);
    // A mark made for one item does not outlive it.
    if (after == AfterCommand::kGoOn && nothingMarked && item != Command::kMarkAll &&
        !list.marks.empty()) {
        list.marks.clear();
        app.mainScreen->redrawPane(pane);
    }
    return after;
}

}  // namespace quorbel
