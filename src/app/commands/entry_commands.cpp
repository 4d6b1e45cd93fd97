// The file operations on the active pane's selection or at its cursor: edit,
// renew and remove descriptions, move, delete, rename, touch, insert,
// reposition and sort.
#include "app/commands/command_handlers.hpp"
#include "app/screen/screen_operations.hpp"
#include "filelist/list_edits.hpp"
#include "ops/entries/description_edit.hpp"
#include "ops/entries/reposition_marked.hpp"
#include "ops/entries/sort_selection.hpp"

namespace quorbel {

namespace {

filelist::FilePane& activePane(const CommandCall& call) {
    return *call.screen->activeView().pane;
}

// Insert and Insert Comment: a new entry before the cursor entry; an empty
// name is asked for.
Redraw insertBeforeCursor(CommandCall& call, std::string name) {
    App& app = call.app;
    filelist::FilePane& pane = activePane(call);
    filelist::insertEntry(pane.list, pane.cursorIndex(), std::move(name), app.areas, app.config,
                          *app.messages);
    pane.list.marks.clear();
    return Redraw::kPane;
}

}  // namespace

Redraw runOnActivePane(CommandCall& call, PaneOperation operation) {
    ops::OperationContext context = operationContextOf(call.app);
    operation(context, activePane(call));
    return Redraw::kNothing;
}

Redraw editDescriptions(CommandCall& call) {
    ops::OperationContext context = operationContextOf(call.app);
    ops::editMarked(context, activePane(call));
    return Redraw::kNothing;
}

Redraw newDescriptions(CommandCall& call) {
    ops::OperationContext context = operationContextOf(call.app);
    ops::editMarked(context, activePane(call), ops::EditStart::kEmpty);
    return Redraw::kNothing;
}

Redraw repositionEntries(CommandCall& call) {
    return ops::repositionMarked(activePane(call), *call.app.messages) ? Redraw::kPane
                                                                       : Redraw::kNothing;
}

Redraw insertEntry(CommandCall& call) {
    return insertBeforeCursor(call, "");
}

Redraw insertComment(CommandCall& call) {
    return insertBeforeCursor(call, std::string(filelist::kCommentName));
}

Redraw sortEntries(CommandCall& call, int sortKey) {
    ops::OperationContext context = operationContextOf(call.app);
    ops::sortSelection(context, activePane(call), sortKey);
    return Redraw::kNothing;
}

}  // namespace quorbel
