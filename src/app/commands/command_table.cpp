/*
 * Holds the constant tables that turn input into commands. One is the main loop's key bindings,
 * searched in order by commandForKey. The others are the items of the File, Sort and Description
 * drop-down menus, whose command is kept as an int and read back with commandOf. Letters are bound
 * only in capital form, and lowercase presses are raised to match. The accessors hand out spans or
 * references to these static tables, and macroSlotOf turns the eight macro commands into slot
 * numbers through their consecutive order in the enumeration.
 */
#include "app/commands/command_table.hpp"

#include <array>

#include "ui/dialogs/help_screens.hpp"
#include "ui/key_names.hpp"

namespace quorbel {

namespace {

using platform::KeyEvent;
namespace keys = ui::keys;

// The char goes through unsigned char so that a character above 127 gives a positive code, not a
// negative one. The false flag marks an ordinary, non-extended key.
constexpr KeyEvent letter(char c) {
    return {static_cast<unsigned char>(c), false};
}
// Builds an extended key from its scan code; function keys, arrows and Alt or Ctrl combinations
// are bound this way.
constexpr KeyEvent extended(int scan) {
    return {scan, true};
}

// Scanned front to back by commandForKey, so a key listed twice would take its first binding. F3
// to F8 are bound as offsets from F2, which relies on their codes following F2's in order.
constexpr std::array kMainKeys = {
    KeyBinding{letter('\t'), Command::kSwitchPane},
    KeyBinding{letter(' '), Command::kToggleMark},
    KeyBinding{letter('K'), Command::kMarkAll},
    KeyBinding{letter('U'), Command::kUnmarkAll},
    KeyBinding{letter('Z'), Command::kToggleSize},
    KeyBinding{letter('D'), Command::kToggleDate},
    KeyBinding{letter('W'), Command::kToggleWrap},
    KeyBinding{letter('S'), Command::kSave},
    KeyBinding{letter('A'), Command::kSelectArea},
    KeyBinding{letter('R'), Command::kRereadArea},
    KeyBinding{letter('['), Command::kPreviousArea},
    KeyBinding{letter(']'), Command::kNextArea},
    KeyBinding{letter('M'), Command::kMove},
    KeyBinding{extended(keys::kF1), Command::kHelp},
    KeyBinding{extended(keys::kF2), Command::kMacro2},
    KeyBinding{extended(keys::kF2 + 1), Command::kMacro3},
    KeyBinding{extended(keys::kF2 + 2), Command::kMacro4},
    KeyBinding{extended(keys::kF2 + 3), Command::kMacro5},
    KeyBinding{extended(keys::kF2 + 4), Command::kMacro6},
    KeyBinding{extended(keys::kF2 + 5), Command::kMacro7},
    KeyBinding{extended(keys::kF2 + 6), Command::kMacro8},
    KeyBinding{extended(keys::kF9), Command::kMacro9},
    KeyBinding{extended(keys::kAltF), Command::kFileMenu},
    KeyBinding{extended(keys::kAltS), Command::kSortMenu},
    KeyBinding{extended(keys::kAltD), Command::kDescriptionMenu},
    KeyBinding{extended(keys::kAltX), Command::kExit},
    KeyBinding{extended(keys::kAltE), Command::kEditDescriptions},
    KeyBinding{extended(keys::kAltR), Command::kDelete},
    KeyBinding{extended(keys::kAltN), Command::kScanForVirii},
    KeyBinding{extended(keys::kAltP), Command::kView},
    KeyBinding{extended(keys::kAltA), Command::kAdoptOrphans},
    KeyBinding{extended(keys::kAltC), Command::kContents},
    KeyBinding{extended(keys::kAltV), Command::kVerify},
    KeyBinding{extended(keys::kAltO), Command::kReposition},
    KeyBinding{extended(keys::kAltI), Command::kImportDescriptions},
    KeyBinding{extended(keys::kHome), Command::kHome},
    KeyBinding{extended(keys::kEnd), Command::kEnd},
    KeyBinding{extended(keys::kUp), Command::kUp},
    KeyBinding{extended(keys::kDown), Command::kDown},
    KeyBinding{extended(keys::kPgUp), Command::kPageUp},
    KeyBinding{extended(keys::kPgDn), Command::kPageDown},
    KeyBinding{extended(keys::kRight), Command::kWidenRight},
    KeyBinding{extended(keys::kLeft), Command::kWidenLeft},
    KeyBinding{extended(keys::kCtrlRight), Command::kNarrowRight},
    KeyBinding{extended(keys::kCtrlLeft), Command::kNarrowLeft},
    KeyBinding{extended(keys::kAltUp), Command::kGrowTop},
    KeyBinding{extended(keys::kAltDown), Command::kGrowBottom},
    KeyBinding{extended(keys::kCtrlUp), Command::kShrinkTop},
    KeyBinding{extended(keys::kCtrlDown), Command::kShrinkBottom},
    KeyBinding{extended(keys::kCtrlPgUp), Command::kMaximise},
    KeyBinding{extended(keys::kCtrlPgDn), Command::kRestoreSize},
};

// Stores the command as the int the menu item holds; commandOf casts it back to a Command.
constexpr ui::MenuItem item(std::string_view label, char hot, Command command) {
    return {label, hot, static_cast<int>(command)};
}

constexpr std::array kFileItems = {
    item("Move", 'M', Command::kMove),
    item("Contents", 'C', Command::kContents),
    item("Verify", 'V', Command::kVerify),
    item("Re-Archive", 'R', Command::kRearchive),
    item("Adopt Orphans", 'A', Command::kAdoptOrphans),
    item("Delete", 'D', Command::kDelete),
    item("vieW", 'W', Command::kView),
    item("Touch File", 'T', Command::kTouch),
    item("scaN for Virii", 'N', Command::kScanForVirii),
    item("marK all", 'K', Command::kMarkAll),
    item("Unmark all", 'U', Command::kUnmarkAll),
    item("Save", 'S', Command::kSave),
    item("Insert", 'I', Command::kInsertEntry),
    item("repOsition", 'O', Command::kReposition),
    item("dupe searcH", 'H', Command::kDuplicateSearch),
    item("Locate", 'L', Command::kLocate),
    item("rEname", 'E', Command::kRename),
    item("eXit", 'X', Command::kExit),
};

// Capital labels and hot letters choose the ascending sorts, and lowercase ones the descending
// sorts, so hot letters in this menu differ only by case.
constexpr std::array kSortItems = {
    item("Name", 'N', Command::kSortNameUp),   item("Date", 'D', Command::kSortDateUp),
    item("Size", 'S', Command::kSortSizeUp),   item("name", 'n', Command::kSortNameDown),
    item("date", 'd', Command::kSortDateDown), item("size", 's', Command::kSortSizeDown),
};

constexpr std::array kDescriptionItems = {
    item("Remove", 'R', Command::kRemoveEntries),
    item("Edit", 'E', Command::kEditDescriptions),
    item("New", 'N', Command::kNewDescriptions),
    item("Use FILE_ID", 'U', Command::kUseFileId),
    item("Insert Comment", 'I', Command::kInsertComment),
};

const ui::DropDownMenu kFileMenu{"File", 1, 14, false, ui::kFileMenuHelp, kFileItems, true};
const ui::DropDownMenu kSortMenu{"Sort", 12, 5, true, ui::kSortMenuHelp, kSortItems};
const ui::DropDownMenu kDescriptionMenu{"Description",    18, 14, false, ui::kDescriptionMenuHelp,
                                        kDescriptionItems};

}  // namespace

std::span<const KeyBinding> mainKeyBindings() {
    return kMainKeys;
}

// Works on a copy so the case can be changed without touching the caller's event.
Command commandForKey(const KeyEvent& key) {
    KeyEvent wanted = key;
    // Only ordinary lowercase letters are raised. For example, 'k' becomes 'K' and finds kMarkAll.
    // Extended codes are left alone, so a scan code that falls in the 'a' to 'z' range is not
    // altered.
    if (!key.extended && key.code >= 'a' && key.code <= 'z') {
        wanted.code = key.code - 'a' + 'A';
    }
    for (const KeyBinding& binding : kMainKeys) {
        if (binding.key == wanted) {
            return binding.command;
        }
    }
    // Keys not in the table, unbound letters included, give kNone, whose row does nothing.
    return Command::kNone;
}

const ui::DropDownMenu& fileMenu() {
    return kFileMenu;
}

const ui::DropDownMenu& sortMenu() {
    return kSortMenu;
}

const ui::DropDownMenu& descriptionMenu() {
    return kDescriptionMenu;
}

int macroSlotOf(Command command) {
    if (command >= Command::kMacro2 && command <= Command::kMacro9) {
        // Relies on kMacro2 to kMacro9 being consecutive in the enumeration. For example, kMacro5
        // is three past kMacro2, so it gives 2 + 3 = 5.
        return 2 + static_cast<int>(command) - static_cast<int>(Command::kMacro2);
    }
    // Any other command, kNone included, has no slot and gives 0.
    return 0;
}

}  // namespace quorbel
