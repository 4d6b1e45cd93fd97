// Every operation the main screen offers, by name. The main loop's keys and
// the three menus' items map to these (command_table), and one function
// carries each out (command_dispatch): a key and a menu item that name the
// same command can never behave differently.
#pragma once

namespace quorbel {

enum class Command {
    kNone,
    // The panes and the cursor.
    kSwitchPane,
    kToggleMark,
    kMarkAll,
    kUnmarkAll,
    kToggleSize,
    kToggleDate,
    kToggleWrap,
    kHome,
    kEnd,
    kUp,
    kDown,
    kPageUp,
    kPageDown,
    kWidenRight,
    kWidenLeft,
    kNarrowRight,
    kNarrowLeft,
    kGrowTop,
    kGrowBottom,
    kShrinkTop,
    kShrinkBottom,
    kMaximise,
    kRestoreSize,
    // Areas and lists.
    kSave,
    kSelectArea,
    kRereadArea,
    kPreviousArea,
    kNextArea,
    kInsertEntry,
    kInsertComment,
    kReposition,
    // Files.
    kMove,
    kDelete,
    kRename,
    kTouch,
    kAdoptOrphans,
    kContents,
    kVerify,
    kRearchive,
    kScanForVirii,
    kView,
    kMacro2,
    kMacro3,
    kMacro4,
    kMacro5,
    kMacro6,
    kMacro7,
    kMacro8,
    kMacro9,
    // Descriptions.
    kEditDescriptions,
    kNewDescriptions,
    kRemoveEntries,
    kImportDescriptions,  // Alt-I: the list counts as changed in any case
    kUseFileId,           // the menu's: changed only where a description came
    // Sorting the selection.
    kSortNameUp,
    kSortDateUp,
    kSortSizeUp,
    kSortNameDown,
    kSortDateDown,
    kSortSizeDown,
    // Searches.
    kDuplicateSearch,
    kLocate,
    // The menus, the help and the way out.
    kFileMenu,
    kSortMenu,
    kDescriptionMenu,
    kHelp,
    kExit,
};

}  // namespace quorbel
