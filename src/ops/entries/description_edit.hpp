// Editing descriptions: in place, or in the sysop's external editor through
// a temporary file when one is configured or extended description lines are
// on (externaledit, else $VISUAL, $EDITOR or sensible-editor), and Alt-E on
// the selection.
#pragma once

#include <string>

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Edits `text`, the description of `entry`. kYes when `text` now holds the
// accepted text, kNo when it is unchanged. A text longer than the in-place
// window holds is refused there (with a message that names externaledit),
// never cut.
enum class [[nodiscard]] Edited{kNo, kYes};
Edited editDescription(OperationContext& context, std::string& text, int rowLimit,
                       const filelist::FileEntry& entry);

// Hands `text` to the external editor in a temporary file and reads it back
// into `result`. True when the editor changed it. When there is no editor,
// it cannot be started, or the file cannot be made, written or read back,
// nothing changes, and the sysop is told.
bool editExternally(OperationContext& context, const std::string& text, std::string& result);

// The text read back from the external editor as a description: CR LF and
// LF end lines. Without an extended-description marker the lines are joined
// with blanks; with one, one final line end is dropped and every later line
// that lacks the marker gets a blank, the marker and a blank in front, so
// that it stays part of the description.
std::string descriptionFromEditor(std::string_view bytes, char marker);

// The description an entry keeps after an edit: a comment's text that
// begins with neither a blank nor "-" gets a blank in front (else it would
// be read as a file line).
std::string keptDescription(const filelist::FileEntry& entry, std::string text);

// Where the editor starts: from the entry's description (Edit, Alt-E), or
// from nothing, so that the text typed replaces it (New).
enum class EditStart { kDescription, kEmpty };

// Alt-E: each entry of the selection, from the last to the first. An
// edited member of a wildcard group becomes a plain line of its own.
void editMarked(OperationContext& context, filelist::FilePane& pane,
                EditStart start = EditStart::kDescription);

}  // namespace quorbel::ops
