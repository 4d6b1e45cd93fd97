/*
 * Holds the nine help screens as a fixed table and draws one on request. helpScreen turns a screen
 * number from 1 to 9 into its table entry. showHelp centres a double-bordered box on that entry's
 * four reaches, writes each line at its row and column, and waits for one whole key. The box is a
 * local, so it goes away when showHelp returns.
 */
#include "ui/dialogs/help_screens.hpp"

#include <array>

#include "ui/key_input.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

// The texts are the program's own words, spelling included.
const std::array<HelpScreen, 9> kScreens = {{
    {"File Menu Help.  Press any key to continue",
     30,
     30,
     11,
     11,
     {
         {1, false, "The options C, V, R, D, P, T, N, will affect all marked"},
         {2, false, "entries or only the present selected one if none are marked"},
         {4, false, "M:     Move the selected files to another area"},
         {5, false, "C:     Display contents of an archive"},
         {6, false, "V:     Verify integrity of an archive"},
         {7, false, "R:     Change the archive type of a file"},
         {8, false, "A:     Adopt orphans in the present directory"},
         {9, false, "D:     Delete the file and remove files.bbs entry"},
         {10, false, "W:     View a Gif/JPG/BMP/TIF/PCX/TXT file"},
         {11, false, "T:     Touch a file (Set file date to now)"},
         {12, false, "N:     Scan an archive for Virii"},
         {13, false, "K:     Mark all files for operation"},
         {14, false, "U:     Unmark all files"},
         {15, false, "S:     Save the current state of the files.bbs"},
         {16, false, "I:     Insert a new file or comments"},
         {17, false, "O:     Reposition the selected files"},
         {18, false, "H:     Search for dupes"},
         {19, false, "L:     Locate a string in any of the files.bbses"},
         {20, false, "E:     Rename all marked files"},
         {21, false, "X:     Exit Quorbel/2"},
     }},
    {"Description Menu Help.  Press any key to continue",
     36,
     36,
     4,
     4,
     {
         {1, false, "The below options will affect all marked entries or"},
         {2, false, "only the present selected one if none are marked"},
         {4, false, "R:     remove files.bbs entry"},
         {5, false, "E:     Edit the files.bbs entry"},
         {6, false, "N:     enter a new files.bbs entry"},
         {7, false, "U:     Extract File_id.diz/DESC.SDI and use as file description"},
         {8, false, "I:     Insert a comment before the current line"},
     }},
    {"Sort Menu Help.  Press any key to continue",
     25,
     25,
     3,
     4,
     {
         {1, false, "N:     Sort files by name (increasing)"},
         {2, false, "D:     Sort files by date (increasing)"},
         {3, false, "S:     Sort files by Size (increasing)"},
         {4, false, "n:     Sort files by name (decreasing)"},
         {5, false, "d:     Sort files by date (decreasing)"},
         {6, false, "s:     Sort files by Size (decreasing)"},
     }},
    {"Main Help.  Press any key to continue",
     39,
     38,
     10,
     10,
     {
         {1, false, "R:           read files.bbs from disk  |"},
         {2, false, "A:           change file area          |"},
         {3, false, "K:           marK all                  |"},
         {4, false, "U:           Unmark all                |"},
         {5, false, "W, Z, D:     toggle Wrap, siZe and Date|"},
         {6, false, "M:           move file(s)              |"},
         {7, false, "S:           Save current files.bbs    |"},
         {8, false, "[, ]:        go to previous, next area |"},
         {9, false, "TAB:         switch between windows    |"},
         {10, false, "Up, Down:    scroll file list up, Down |"},
         {11, false, "Right, Left: grow window rt, left      |"},
         {12, false, "ctrl Right:  shrink rt side of window  |"},
         {13, false, "ctrl Left:   shrink left side of window|"},
         {14, false, "ctrl PGUP:   Maximize window           |"},
         {15, false, "HOME, END:   go to top, end of list    |"},
         {16, false, "pgup,pgdown: file list up, down 1 page |"},
         {17, false, "space:       select/deselect a file    |"},
         {18, false, "<alt-F>:     open file menu            |"},
         {19, false, "<alt-D>:     open description menu     |"},
         {20, false, "<alt-S>:     open Sort menu            |"},
         {1, true, "<alt-X>:     exit"},
         {2, true, "<alt-E>:     Edit file description(s)"},
         {3, true, "<alt-R>:     remove (delete) file(s)"},
         {4, true, "<alt-N>:     Scan file(s) for virii"},
         {5, true, "<alt-P>:     View picture files"},
         {6, true, "<alt-A>:     Adopt orphans"},
         {7, true, "<alt-C>:     Contents of archive(s)"},
         {8, true, "<alt-V>:     Verify archive(s)"},
         {9, true, "<alt-I>:     use file_Id.diz"},
         {10, true, "<alt-O>:     Reposition files"},
         {11, true, "<alt-UP>:    Grow top of window"},
         {12, true, "<alt-DOWN>:  Grow bottom of window"},
         {13, true, "<ctrl-UP>:   Shrink top of window"},
         {14, true, "<ctrl-DOWN>: Shrink bottom of window"},
         {15, true, "<ctrl-PgUp>: Maximize Window"},
         {16, true, "<ctrl-PgDn>: Size window to 1/2 screen"},
         {17, true, "<F2>-<F9>:   Execute macro 2 through 9"},
     }},
    {"Editor Help.  Press any key to continue",
     25,
     25,
     2,
     2,
     {
         {1, false, "Press F10 to accept"},
         {2, false, "Press arrow keys to move"},
         {3, false, "Press Home/End to move to begining/end of desc"},
         {4, false, "ENTER is interpreted as a space"},
     }},
    {"Area Selection Help.  Press any key to continue",
     25,
     25,
     4,
     4,
     {
         {1, false, "You can select an area for the selected operation."},
         {2, false, "Pressing up, down, pageup, pagedown, home or end"},
         {3, false, "scroll through the selections.  Entering a number"},
         {4, false, "will take you to that area"},
         {5, false, "If you are searching for duplicates, pressing"},
         {6, false, "the space bar will select the area(s) in which to"},
         {7, false, "check for duplicate files.  Pressing <F10>"},
         {8, false, "selects/deselects all areas"},
     }},
    {"Duplicate Search Help.  Press any key to continue",
     28,
     28,
     7,
     7,
     {
         {1, false, "z:         Toggles display of the file size"},
         {2, false, "t:         Toggles the display of the date"},
         {3, false, "w:         Toggles the wrapping of the descriptions"},
         {4, false, "v:         Verifies the highlighted file"},
         {5, false, "<alt-v>:   Verifies the selected file(s)"},
         {6, false, "c:         Shows the contents of the highlighted file"},
         {7, false, "<ALT-C>:   Shows the contents of the selected file(s)"},
         {8, false, "e:         Edit the highlighteded description"},
         {9, false, "<ALT-E>    Edit the selected description(s)"},
         {10, false, "SPACE:     (de)selects the present file."},
         {11, false, "d,<ALT_D>: Deletes the selected files"},
         {12, false, "r,<ALT-R>: Removes the selected descriptions"},
         {13, false, "<esc>:     Exit dupe search mode"},
         {14, false, "= # ?:     Same contents as another, differs, unread"},
     }},
    {"Locate Help.  Press any key to continue",
     28,
     28,
     4,
     4,
     {
         {1, false, "a:         Aborts the present search"},
         {2, false, "<esc>      Ignores present file and continues"},
         {3, false, "d,<ALT-D>: Deletes the selected file"},
         {4, false, "c,<ALT-C>: Shows the contents of the selected file"},
         {5, false, "e:         Edit the selected description"},
         {6, false, "r,<ALT-R>: Remove the description"},
         {7, false, "m:         Move the located file to another area"},
     }},
    {"File Operation Help.  Press any key to continue",
     31,
     31,
     4,
     4,
     {
         {1, false, "You have selected the listed files for an operation."},
         {2, false, "This window gives you the oportunity to modify the"},
         {3, false, "list of selected files.  Press"},
         {5, false, "SPACE  to remove a file from the list"},
         {6, false, "ESC    to abort the operation and retain the original list"},
         {7, false, "RETURN to accept the current list"},
     }},
}};

}  // namespace

// Numbers count from 1: number 1 is kScreens[0], the File Menu screen, and 9 is kScreens[8], File
// Operation, so the table's order has to match the constants in the header.
const HelpScreen* helpScreen(int number) {
    // Zero, negatives and anything above 9 give null instead of an index outside the array.
    if (number < 1 || number > static_cast<int>(kScreens.size())) {
        return nullptr;
    }
    // The pointer is into a namespace-scope table, so it stays valid for the whole run.
    return &kScreens[static_cast<std::size_t>(number - 1)];
}

void showHelp(WindowLayer& layer, int number) {
    // A bad number returns before the screen size is read or the lock is taken, so nothing is
    // drawn and no key is waited for.
    const HelpScreen* screen = helpScreen(number);
    if (screen == nullptr) {
        return;
    }
    // On an 80 by 25 screen the middle is column 40, row 12; the main screen (reaches 39, 38, 10,
    // 10) gets interior columns 1 to 78 and rows 2 to 22, so its border at columns 0 and 79 and
    // rows 1 and 23 just fits.
    const WindowSize size = layer.queryScreenSize();
    const int middleX = size.width / 2;
    const int middleY = size.height / 2;
    // Declared before the box, so it is released only after the box is destroyed: opening the box,
    // filling it, waiting for the key and taking the box down all happen while the lock is held.
    ScreenLockGuard oneFrame(layer.screenLock());
    // The interior is leftReach + rightReach + 1 wide and upReach + downReach + 1 high: Editor
    // (25, 25, 2, 2) gets 51 by 5, rows 0 to 4, and Sort (25, 25, 3, 4) gets 8 rows, 0 to 7, one
    // more below the middle than above.
    ModalBox box(layer, {.left = middleX - screen->leftReach,
                         .top = middleY - screen->upReach,
                         .right = middleX + screen->rightReach,
                         .bottom = middleY + screen->downReach,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kHelpFrame,
                         .textAttr = palette::kHelpText,
                         .title = screen->title,
                         .titleAttr = palette::kHelpTitle});
    // Every screen leaves box row 0 blank, since all of its lines start at row 1; some also skip a
    // row to set off their first lines (row 3 on the file and description menus, row 4 on file
    // operation).
    for (const HelpLine& line : screen->lines) {
        // Left-column lines start at box column 0. On the main screen the right column spans
        // columns 40 to 77, 38 cells, and its longest line, the ctrl-PgDn one, is exactly 38
        // characters.
        layer.putTextAt(box, line.rightColumn ? kHelpRightColumn : 0, line.row, line.text);
    }
    // The key itself is never looked at: any key ends the help.
    readWholeKey(layer);
}

}  // namespace quorbel::ui
