// The screen's colours, named by what they paint. An attribute is a PC text
// attribute: the background colour times 16 plus the foreground colour,
// the foreground bright with 8 added. The named ones are the program's own;
// the panes' colours are the sysop's, from quorbel.cfg (ColourName,
// ColourDate, ColourSize, ColourDesc, ColourReadOnly, ColourComment,
// ColourOffline: a colour 0-7; ColourHighlight: a background times 16),
// made attributes by the two functions at the end.
#pragma once

#include <cstdint>

namespace quorbel::ui::palette {

using Attr = std::uint8_t;

// The empty screen, and what a window shows before anything else is said.
inline constexpr Attr kBlank = 0x07;

// Message boxes and progress boxes: a white frame round grey text.
inline constexpr Attr kMessageFrame = 0x0F;
inline constexpr Attr kMessageText = 0x07;
inline constexpr Attr kProgressText = 0x0F;  // an adoption's progress lines

// Prompts for a name: frame and text in white.
inline constexpr Attr kPrompt = 0x0F;

// Questions that ask before something is lost (overwrite, save or
// abandon, a conflict) and the boxes that ask the sysop to wait or look:
// a red or white frame round red or yellow text.
inline constexpr Attr kWarningFrame = 0x0C;
inline constexpr Attr kWarningText = 0x0E;
inline constexpr Attr kQuestionFrame = 0x0F;
inline constexpr Attr kQuestionText = 0x0C;

// Lists to choose from (areas, selected files) and to look at (an
// archive's contents): white lines, the bar over the highlighted one.
inline constexpr Attr kListText = 0x0F;
inline constexpr Attr kListTitle = 0x07;
inline constexpr Attr kListBar = 0x70;
inline constexpr Attr kListMark = 0x78;  // the '*' of a chosen area
inline constexpr Attr kContentsTitle = 0x0C;

// The number entry over the area list: a yellow frame, a red range, the
// empty part of the field grey, the typed digits white on grey.
inline constexpr Attr kNumberFrame = 0x0E;
inline constexpr Attr kNumberTitle = 0x0C;
inline constexpr Attr kNumberField = 0x77;
inline constexpr Attr kNumberDigits = 0x7F;

// Help screens and the archive type chooser: a yellow frame with a red
// title on grey.
inline constexpr Attr kHelpFrame = 0x0E;
inline constexpr Attr kHelpTitle = 0x7C;
inline constexpr Attr kHelpText = 0x0F;
inline constexpr Attr kChooserText = 0x07;
inline constexpr Attr kChooserBar = 0x70;
inline constexpr Attr kChooserBarLeft = 0x0F;  // a row the bar has left

// The menu bar and the drop-down menus: black on grey with a red hot
// letter; a lit title and the menu's bar white on black, the hot letter red.
inline constexpr Attr kMenu = 0x70;
inline constexpr Attr kMenuHotLetter = 0x74;
inline constexpr Attr kMenuLit = 0x0F;
inline constexpr Attr kMenuLitHotLetter = 0x0C;
// The menu bar's status field where no background job reports: grey on grey.
inline constexpr Attr kStatusResting = 0x77;

// The panes' frames and titles: the active pane's white, the other grey.
// The duplicate review's window and the duplicate search's status box
// wear the active frame.
inline constexpr Attr kActiveFrame = 0x0F;
inline constexpr Attr kInactiveFrame = 0x07;
inline constexpr Attr kPaneTitle = 0x0F;

// The description editor: white text, and the cell where 256 characters
// end, yellow on blue.
inline constexpr Attr kEditorText = 0x0F;
inline constexpr Attr kEditorMarker = 0x1E;

// The start banner: white, its first row green.
inline constexpr Attr kBanner = 0x0F;
inline constexpr Attr kBannerName = 0x0A;

// A configured colour in its bright form on black: the panes' text, the
// columns of an entry, the editor's frame.
constexpr Attr brightAttr(int colour) {
    return static_cast<Attr>((colour | 0x08) & 0xFF);
}

// A configured colour under the cursor bar: bright on the ColourHighlight
// background.
constexpr Attr highlightedAttr(int colour, int highlight) {
    return static_cast<Attr>((colour | highlight | 0x08) & 0xFF);
}

}  // namespace quorbel::ui::palette
