/*
 * Runs a command through its table row. runCommand records the cursor spot, runs runRow, and draws
 * the result once. runRow checks the row's flags before calling the handler. runMenuItem adds a
 * one-item mark for items that take the cursor entry.
 */
#include "app/commands/command_dispatch.hpp"

namespace quorbel {

namespace {

bool refusedWhileRearchiving(CommandCall& call) {
    // There is no refusal when the active pane has no re-archive jobs, or when there are no areas
    // to change to.
    if (call.screen->activeView().pane->rearchiveJobs == 0 || call.app.areas.empty()) {
        return false;
    }
    call.app.messages->messageBox2("Sorry, you cannot change areas as this area presently",
                                   "has files being re-archived. (See which file above)");
    return true;
}

}  // namespace

Redraw runRow(CommandCall& call, Command command) {
    const CommandRow& row = rowOf(command);
    if (call.screen == nullptr) {
        // Before the main screen exists there are no panes, so rows flagged kNeedsPanes do
        // nothing.
        return row.has(kNeedsPanes) ? Redraw::kNothing : row.handler(call);
    }
    if (row.has(kNeedsEntries) && call.screen->activeView().pane->list.count() == 0) {
        return Redraw::kNothing;
    }
    if (row.has(kRefusedWhileRearchiving) && refusedWhileRearchiving(call)) {
        return Redraw::kNothing;
    }
    return row.handler(call);
}

Redraw runMenuItem(CommandCall& call, Command item) {
    if (item == Command::kNone || call.screen == nullptr) {
        return runRow(call, item);
    }
    filelist::FilePane& pane = *call.screen->activeView().pane;
    filelist::FileList& list = pane.list;
    const bool nothingMarked = list.marks.empty();
    // Example: with nothing marked and the cursor at entry 4, marks become {4}. If {4} is still
    // there after the handler, it is cleared and the pane is redrawn.
    if (nothingMarked && list.count() > 0 && rowOf(item).has(kTakesCursorEntry)) {
        list.marks = {pane.cursorIndex()};
    }
    call.command = item;
    Redraw redraw = runRow(call, item);
    // A mark made for one item does not outlive it.
    if (!call.leave && nothingMarked && item != Command::kMarkAll && !list.marks.empty()) {
        list.marks.clear();
        redraw = combined(redraw, Redraw::kPane);
    }
    return redraw;
}

AfterCommand runCommand(App& app, Command command) {
    MainScreen* screen = app.mainScreen.get();
    // Taken before the handler runs, so redraw can compare the cursor with where it was.
    const CursorSpot before = screen != nullptr ? cursorSpot(screen->activeView()) : CursorSpot{};
    CommandCall call{app, screen, command};
    const Redraw redraw = runRow(call, command);
    if (screen != nullptr) {
        screen->redraw(redraw, before);
    }
    return call.leave ? AfterCommand::kLeave : AfterCommand::kGoOn;
}

}  // namespace quorbel
