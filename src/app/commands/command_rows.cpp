/*
 * Builds the dispatcher's table of command rows at compile time: one CommandRow for each Command,
 * pairing a handler with the needs the dispatcher checks before running it. The onActivePane and
 * onWindows templates adapt pane commands and window changes to the CommandHandler signature, so
 * the table holds plain function pointers. A static assertion proves that row i holds the command
 * whose value is i and that every enumerator has a row. That lets rowOf reach a row by indexing
 * instead of searching. commandRows and rowOf both hand out views of the same static array.
 */
#include "app/commands/command_rows.hpp"

#include <array>
#include <cstddef>

#include "app/commands/command_handlers.hpp"
#include "app/screen/pane_moves.hpp"
#include "filelist/sort_entries.hpp"
#include "ops/entries/delete_marked.hpp"
#include "ops/entries/move_entry.hpp"
#include "ops/entries/remove_marked.hpp"
#include "ops/entries/rename_entry.hpp"
#include "ops/entries/touch_entry.hpp"

namespace quorbel {

namespace {

// A pane command on the active pane.
template <PaneCommand command>
Redraw onActivePane(CommandCall& call) {
    // Dereferences call.screen without a check. Every row that uses this wrapper carries
    // kNeedsPanes, so the screen is there whenever the dispatcher lets it run. The pane command's
    // own Redraw is passed on unchanged.
    return command(call.screen->context(), call.screen->activeView());
}

// A change of the panes' windows; the main screen draws the frames it
// moves as it moves them.
template <void (MainScreen::*change)()>
Redraw onWindows(CommandCall& call) {
    (call.screen->*change)();
    // Nothing is left for the dispatcher to draw, because the member function has already drawn
    // the frames it moved.
    return Redraw::kNothing;
}

// The handler of the kNone row, so that index 0 has a handler like every other row. A key or click
// that maps to no command runs it, and nothing changes.
Redraw doNothing(CommandCall&) {
    return Redraw::kNothing;
}

// Shorthand for rows that only need the panes shown. The masks below combine CommandNeed bits with
// bitwise or, which is why a row's needs is a plain unsigned and not the enumeration.
constexpr unsigned kPanes = kNeedsPanes;
// The commands that work on the selection: they need entries, and from a
// menu they take the cursor's entry when nothing is marked.
constexpr unsigned kSelection = kNeedsPanes | kNeedsEntries | kTakesCursorEntry;
// The areas a pane shows.
constexpr unsigned kAreaChange = kNeedsPanes | kRefusedWhileRearchiving;

// clang-format off
constexpr std::array kRows = {
    CommandRow{Command::kNone,               doNothing,                            kNeedsNothing},
    CommandRow{Command::kSwitchPane,         onWindows<&MainScreen::switchPane>,   kPanes},
    CommandRow{Command::kToggleMark,         onActivePane<toggleMark>,             kPanes},
    CommandRow{Command::kMarkAll,            onActivePane<markAll>,                kPanes | kTakesCursorEntry},
    CommandRow{Command::kUnmarkAll,          onActivePane<unmarkAll>,              kPanes | kTakesCursorEntry},
    CommandRow{Command::kToggleSize,         onActivePane<toggleSizeColumn>,       kPanes},
    CommandRow{Command::kToggleDate,         onActivePane<toggleDateColumn>,       kPanes},
    CommandRow{Command::kToggleWrap,         onActivePane<toggleWrap>,             kPanes},
    CommandRow{Command::kHome,               onActivePane<goHome>,                 kPanes},
    CommandRow{Command::kEnd,                onActivePane<goEnd>,                  kPanes},
    CommandRow{Command::kUp,                 onActivePane<goUp>,                   kPanes},
    CommandRow{Command::kDown,               onActivePane<goDown>,                 kPanes},
    CommandRow{Command::kPageUp,             onActivePane<pageUp>,                 kPanes},
    CommandRow{Command::kPageDown,           onActivePane<pageDown>,               kPanes},
    CommandRow{Command::kWidenRight,         onWindows<&MainScreen::growRight>,    kPanes},
    CommandRow{Command::kWidenLeft,          onWindows<&MainScreen::growLeft>,     kPanes},
    CommandRow{Command::kNarrowRight,        onWindows<&MainScreen::shrinkRight>,  kPanes},
    CommandRow{Command::kNarrowLeft,         onWindows<&MainScreen::shrinkLeft>,   kPanes},
    CommandRow{Command::kGrowTop,            onWindows<&MainScreen::growTop>,      kPanes},
    CommandRow{Command::kGrowBottom,         onWindows<&MainScreen::growBottom>,   kPanes},
    CommandRow{Command::kShrinkTop,          onWindows<&MainScreen::shrinkTop>,    kPanes},
    CommandRow{Command::kShrinkBottom,       onWindows<&MainScreen::shrinkBottom>, kPanes},
    CommandRow{Command::kMaximise,           onWindows<&MainScreen::maximizePane>, kPanes},
    CommandRow{Command::kRestoreSize,        onWindows<&MainScreen::halfScreenPane>, kPanes},
    CommandRow{Command::kSave,               saveList,                             kPanes | kTakesCursorEntry},
    CommandRow{Command::kSelectArea,         changeAreaBy<AreaStep::kChoose>,      kAreaChange},
    CommandRow{Command::kRereadArea,         changeAreaBy<AreaStep::kReread>,      kAreaChange},
    CommandRow{Command::kPreviousArea,       changeAreaBy<AreaStep::kPrevious>,    kAreaChange},
    CommandRow{Command::kNextArea,           changeAreaBy<AreaStep::kNext>,        kAreaChange},
    CommandRow{Command::kInsertEntry,        insertEntry,                          kSelection},
    CommandRow{Command::kInsertComment,      insertComment,                        kSelection},
    CommandRow{Command::kReposition,         repositionEntries,                    kSelection},
    CommandRow{Command::kMove,               onSelection<ops::moveMarked>,         kSelection},
    CommandRow{Command::kDelete,             onSelection<ops::deleteMarked>,       kSelection},
    CommandRow{Command::kRename,             onSelection<ops::renameMarked>,       kSelection},
    CommandRow{Command::kTouch,              onSelection<ops::touchMarked>,        kSelection},
    CommandRow{Command::kAdoptOrphans,       adoptOrphans,                         kPanes | kTakesCursorEntry},
    CommandRow{Command::kContents,           showContents,                         kSelection},
    CommandRow{Command::kVerify,             verifyArchives,                       kSelection},
    CommandRow{Command::kRearchive,          startRearchive,                       kSelection},
    CommandRow{Command::kScanForVirii,       scanForVirii,                         kSelection},
    CommandRow{Command::kView,               viewSelected,                         kSelection},
    CommandRow{Command::kMacro2,             startMacro,                           kSelection},
    CommandRow{Command::kMacro3,             startMacro,                           kSelection},
    CommandRow{Command::kMacro4,             startMacro,                           kSelection},
    CommandRow{Command::kMacro5,             startMacro,                           kSelection},
    CommandRow{Command::kMacro6,             startMacro,                           kSelection},
    CommandRow{Command::kMacro7,             startMacro,                           kSelection},
    CommandRow{Command::kMacro8,             startMacro,                           kSelection},
    CommandRow{Command::kMacro9,             startMacro,                           kSelection},
    CommandRow{Command::kEditDescriptions,   editDescriptions,                     kSelection},
    CommandRow{Command::kNewDescriptions,    newDescriptions,                      kSelection},
    CommandRow{Command::kRemoveEntries,      onSelection<ops::removeMarked>,       kSelection},
    CommandRow{Command::kImportDescriptions, importDescriptions,                   kSelection},
    CommandRow{Command::kUseFileId,          importDescriptions,                   kSelection},
    // A sort takes the marked entries or, with none marked, every file entry.
    CommandRow{Command::kSortNameUp,         sortEntriesBy<filelist::kSortByName>, kPanes | kNeedsEntries},
    CommandRow{Command::kSortDateUp,         sortEntriesBy<filelist::kSortByDate>, kPanes | kNeedsEntries},
    CommandRow{Command::kSortSizeUp,         sortEntriesBy<filelist::kSortBySize>, kPanes | kNeedsEntries},
    CommandRow{Command::kSortNameDown,       sortEntriesBy<-filelist::kSortByName>, kPanes | kNeedsEntries},
    CommandRow{Command::kSortDateDown,       sortEntriesBy<-filelist::kSortByDate>, kPanes | kNeedsEntries},
    CommandRow{Command::kSortSizeDown,       sortEntriesBy<-filelist::kSortBySize>, kPanes | kNeedsEntries},
    CommandRow{Command::kDuplicateSearch,    searchDuplicates,                     kSelection},
    CommandRow{Command::kLocate,             locate,                               kPanes | kTakesCursorEntry},
    CommandRow{Command::kFileMenu,           openMenu,                             kNeedsNothing},
    CommandRow{Command::kSortMenu,           openMenu,                             kNeedsNothing},
    CommandRow{Command::kDescriptionMenu,    openMenu,                             kNeedsNothing},
    CommandRow{Command::kHelp,               showMainHelp,                         kNeedsNothing},
    CommandRow{Command::kExit,               leave,                                kNeedsNothing},
};
// clang-format on

constexpr bool rowsFollowTheCommands() {
    // Checks each row against its position. Row 0 must hold kNone (value 0), row 1 must hold
    // kSwitchPane (value 1), and so on, so a row added, dropped or moved out of order fails here.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (static_cast<std::size_t>(kRows[i].command) != i) {
            return false;
        }
    }
    // The position checks alone would pass a table that stopped early. Comparing the size with
    // kExit's value plus one, kExit being the last enumerator, makes sure the table reaches the
    // end of the enumeration.
    return kRows.size() == static_cast<std::size_t>(Command::kExit) + 1;
}
// Evaluated at compile time, so a table out of step with the enumeration stops the build instead
// of making rowOf hand out the wrong handler.
static_assert(rowsFollowTheCommands(), "one row per command, in the enumeration's order");

}  // namespace

// The span views the static array, so it stays valid for the whole program and lists the rows in
// enumeration order.
std::span<const CommandRow> commandRows() {
    return kRows;
}

const CommandRow& rowOf(Command command) {
    // The command must be one of the enumerators, because its value is used directly as the index.
    // For example, Command::kSwitchPane, value 1, gives kRows[1], which the static assertion
    // guarantees is its own row.
    return kRows[static_cast<std::size_t>(command)];
}

}  // namespace quorbel
