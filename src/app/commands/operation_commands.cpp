/*
 * Carries out, straight from a command value, the commands that change the active pane's list:
 * editing, moving, deleting, renaming, touching, removing, repositioning, inserting and sorting
 * entries. runOperationCommand's result tells the caller whether the command is one of these. If
 * it is, the command counts as handled even when an empty list leaves nothing to do. Each
 * operation gets an OperationContext built from the app, and only repositioning and inserting
 * redraw the pane here.
 */
#include "app/commands/operation_commands.hpp"
#include "app/screen/screen_operations.hpp"

#include "app/commands/command_table.hpp"
#include "filelist/list_edits.hpp"
#include "ops/entries/delete_marked.hpp"
#include "ops/entries/description_edit.hpp"
#include "ops/entries/move_entry.hpp"
#include "ops/entries/remove_marked.hpp"
#include "ops/entries/rename_entry.hpp"
#include "ops/entries/reposition_marked.hpp"
#include "ops/entries/sort_selection.hpp"
#include "ops/entries/touch_entry.hpp"

namespace quorbel {

namespace {

bool isOperationCommand(Command command) {
    switch (command) {
        case Command::kDelete:
        case Command::kReposition:
        case Command::kMove:
        case Command::kEditDescriptions:
        case Command::kNewDescriptions:
        case Command::kRemoveEntries:
        case Command::kRename:
        case Command::kTouch:
        case Command::kInsertEntry:
        case Command::kInsertComment:
            return true;
        default:
            // Every sort command has a nonzero sort key, so sorts are recognised without listing
            // them.
            return sortKeyOf(command) != 0;
    }
}

// Insert and Insert Comment: a new entry before the cursor entry; an empty
// name is asked for.
void insertBeforeCursor(App& app, filelist::FilePane& pane, std::string name) {
    filelist::insertEntry(pane.list, pane.cursorIndex(), std::move(name), app.areas, app.config,
                          *app.messages);
    // After an insert, any marks are dropped, and the pane is redrawn to show both the new entry
    // and the cleared marks.
    pane.list.marks.clear();
    app.mainScreen->redrawPane(pane);
}

}  // namespace

bool runOperationCommand(App& app, Command command) {
    if (!isOperationCommand(command)) {
        return false;
    }
    // Dereferences app.mainScreen, so this function must be called only while the panes are shown.
    MainScreen& screen = *app.mainScreen;
    filelist::FilePane& pane = *screen.activeView().pane;
    // With an empty list there is nothing to work on.
    if (pane.list.count() == 0) {
        // Still true, because the command was this function's to run and the caller must not pass
        // it on elsewhere.
        return true;
    }
    ops::OperationContext context = operationContextOf(app);
    switch (command) {
        case Command::kDelete:
            ops::deleteMarked(context, pane);
            break;
        case Command::kEditDescriptions:
            ops::editMarked(context, pane);
            break;
        case Command::kNewDescriptions:
            ops::editMarked(context, pane, ops::EditStart::kEmpty);
            break;
        case Command::kRemoveEntries:
            ops::removeMarked(context, pane);
            break;
        case Command::kMove:
            ops::moveMarked(context, pane);
            break;
        case Command::kReposition:
            // Redraws only when repositionMarked reports that it moved something.
            if (ops::repositionMarked(pane, *app.messages)) {
                screen.redrawPane(pane);
            }
            break;
        case Command::kRename:
            ops::renameMarked(context, pane);
            break;
        case Command::kTouch:
            ops::touchMarked(context, pane);
            break;
        case Command::kInsertEntry:
            insertBeforeCursor(app, pane, "");
            break;
        case Command::kInsertComment:
            insertBeforeCursor(app, pane, std::string(filelist::kCommentName));
            break;
        // Only the sort commands reach this case, since isOperationCommand let nothing else
        // through.
        default:
            ops::sortSelection(context, pane, sortKeyOf(command));
            break;
    }
    return true;
}

}  // namespace quorbel
