// The handlers of the command rows, by the file that holds them. Each
// carries out its command on the main screen's active pane and says what
// must be drawn again; a handler that opens a dialog draws the dialog.
#pragma once

#include "app/commands/command_rows.hpp"
#include "app/screen/area_change.hpp"
#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel {

// entry_commands.cpp: file operations on the selection or at the cursor.
// An operation that draws what it changes through the panes it reaches
// (delete, remove, move, rename, touch) runs on the active pane as it is.
using PaneOperation = void (*)(ops::OperationContext& context, filelist::FilePane& pane);
Redraw runOnActivePane(CommandCall& call, PaneOperation operation);
template <PaneOperation operation>
Redraw onSelection(CommandCall& call) {
    return runOnActivePane(call, operation);
}
Redraw editDescriptions(CommandCall& call);
Redraw newDescriptions(CommandCall& call);
Redraw repositionEntries(CommandCall& call);
Redraw insertEntry(CommandCall& call);
Redraw insertComment(CommandCall& call);
// A sort by `sortKey` (1 date, 2 size, 3 name; negative for descending).
Redraw sortEntries(CommandCall& call, int sortKey);
template <int sortKey>
Redraw sortEntriesBy(CommandCall& call) {
    return sortEntries(call, sortKey);
}

// archive_commands.cpp: archives, viewers and orphans.
Redraw showContents(CommandCall& call);
Redraw verifyArchives(CommandCall& call);
Redraw scanForVirii(CommandCall& call);
Redraw viewSelected(CommandCall& call);
Redraw adoptOrphans(CommandCall& call);
Redraw importDescriptions(CommandCall& call);

// background_commands.cpp: work handed to background threads.
Redraw startMacro(CommandCall& call);
Redraw startRearchive(CommandCall& call);

// area_commands.cpp and here: the list a pane shows.
Redraw saveList(CommandCall& call);
template <AreaStep step>
Redraw changeAreaBy(CommandCall& call) {
    return changeAreaOfActivePane(call.app, step);
}

// menu_commands.cpp: the menus, the help, the searches and the way out.
Redraw openMenu(CommandCall& call);
Redraw showMainHelp(CommandCall& call);
Redraw searchDuplicates(CommandCall& call);
Redraw locate(CommandCall& call);
Redraw leave(CommandCall& call);

}  // namespace quorbel
