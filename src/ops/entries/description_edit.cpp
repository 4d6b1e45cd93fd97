/*
 * Edits entry descriptions, either in the in-place dialog or in an external editor. The external
 * editor gets a temporary file, and its output is turned back into one description string.
 * editDescription picks the way of editing, and editExternally does the temporary-file round trip,
 * using descriptionFromEditor to rebuild the text. editMarked runs editDescription over the
 * selection and stores each accepted text through keptDescription.
 */
#include "ops/entries/description_edit.hpp"

#include <algorithm>

#include "core/text/charset_text.hpp"
#include "filelist/entry_texts.hpp"
#include "ops/programs/editor_choice.hpp"
#include "ops/programs/outside_program.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel::ops {

namespace {

// editMarked passes this as the row limit for each description edit.
constexpr int kRowLimit = 250;

// The text without its CRs before line feeds.
std::string withLineFeeds(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays. For example, "a\r\nb\r"
        // becomes "a\nb\r".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        }
        text += bytes[i];
    }
    return text;
}

// True when the first non-blank character is the marker. An empty or all-blank line gives false.
bool hasMarker(std::string_view line, char marker) {
    const std::size_t first = filelist::skipBlanks(line);
    return first < line.size() && line[first] == marker;
}

}  // namespace

std::string descriptionFromEditor(std::string_view bytes, char marker) {
    std::string text = withLineFeeds(bytes);
    // Without a marker every LF becomes a blank, the final one included. For example, "a\nb\n"
    // becomes "a b ".
    if (marker == 0) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    // Only one final line end is removed. With marker '|', "a\n\n" becomes "a\n" here and ends up
    // as "a\n | ".
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    std::string result;
    std::string_view rest = text;
    // The first line is kept as it is. A later line gets " | " in front unless it already starts
    // with the marker after blanks, so "x\ny" becomes "x\n | y". The loop ends at the line with no
    // LF after it.
    for (bool first = true;; first = false) {
        const auto cut = rest.find('\n');
        const std::string_view line = rest.substr(0, cut);
        if (!first) {
            result += '\n';
            if (!hasMarker(line, marker)) {
                result += ' ';
                result += marker;
                result += ' ';
            }
        }
        result += line;
        if (cut == std::string_view::npos) {
            return result;
        }
        rest.remove_prefix(cut + 1);
    }
}

std::string keptDescription(const filelist::FileEntry& entry, std::string text) {
    // An empty text stays empty.
    if (entry.isComment() && !text.empty() && text[0] != '-' && !filelist::isBlank(text[0])) {
        text.insert(0, 1, ' ');
    }
    return text;
}

bool editExternally(OperationContext& context, const std::string& text, std::string& result) {
    const AppConfig& config = context.config;
    const std::string editor = chooseEditor(editorSources(config));
    if (editor.empty()) {
        context.messages.messageBox2("No external editor was found:",
                                     "name one with externaledit in quorbel.cfg");
        return false;
    }
    // The editor gets the text in the Charset, and what it gives back goes
    // into the list in the Charset; a file left as it was changes nothing.
    const std::string given = text::textForCharset(text, config.Charset);
    int error = 0;
    const std::string path =
        platform::writeTemporaryFile(platform::temporaryDirectory(config.TempDir), given, error);
    // An empty path means the file could not be made, and `error` says why.
    if (path.empty()) {
        context.messages.messageBox2("unable to create temp file", platform::errorText(error));
        return false;
    }
    RunOptions options;
    options.console = platform::Console::kTerminal;
    // The screen is given back to the terminal for the editor and taken back before anything is
    // checked. A failed start therefore still leaves the screen restored.
    context.dialogs.suspendScreen();
    const platform::ProgramResult run = runOutsideProgram(editor, {path}, options);
    context.dialogs.resumeScreen();
    if (!run.started) {
        platform::removeFile(path);
        context.messages.messageBox2("The editor " + editor + " could not be started:",
                                     "name one with externaledit in quorbel.cfg");
        return false;
    }

    std::string bytes;
    // The temporary file is removed whether or not the read succeeded.
    error = platform::readWholeFile(path, bytes);
    platform::removeFile(path);
    if (error != 0) {
        context.messages.messageBox2("unable to read temp file back", platform::errorText(error));
        return false;
    }
    result = descriptionFromEditor(bytes, config.ExtendedDesc);
    if (result == given) {
        return false;
    }
    // The converted result is compared with the original text, so an edit that ends up as the same
    // text counts as no edit.
    result = text::textForCharset(result, config.Charset);
    return result != text;
}

Edited editDescription(OperationContext& context, std::string& text, int rowLimit,
                       const filelist::FileEntry& entry) {
    const AppConfig& config = context.config;
    // The external editor is used whenever extended descriptions are on, even with externaledit
    // empty, in which case the other editor sources are tried.
    if (config.ExtendedDesc != 0 || !config.externaledit.empty()) {
        std::string result;
        if (!editExternally(context, text, result)) {
            return Edited::kNo;
        }
        text = std::move(result);
        return Edited::kYes;
    }
    if (text.size() > kInPlaceEditorCapacity) {
        context.messages.messageBox2("This description is longer than the editor window holds:",
                                     "name an editor with externaledit in quorbel.cfg to edit it");
        return Edited::kNo;
    }
    // Only the low byte of ColourDesc is used as the colour.
    const DescriptionLook look{static_cast<std::uint8_t>(config.ColourDesc & 0xFF),
                               config.descriptions256, config.Charset};
    return context.dialogs.editDescription(text, rowLimit, entry.name, look) ? Edited::kYes
                                                                             : Edited::kNo;
}

void editMarked(OperationContext& context, filelist::FilePane& pane, EditStart start) {
    filelist::FileList& list = pane.list;
    // An empty list returns at once: the marks are not cleared and the pane is not redrawn.
    if (list.count() == 0) {
        return;
    }
    const std::vector<std::int32_t> selection = filelist::selectionOf(pane);
    // The edit dialogs come up from the last entry of the selection back to the first.
    for (auto at = selection.rbegin(); at != selection.rend(); ++at) {
        filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(*at)];
        std::string text = start == EditStart::kEmpty ? std::string() : entry.description.str();
        // On kNo the entry is left alone, its wildcard group included.
        if (editDescription(context, text, kRowLimit, entry) == Edited::kNo) {
            continue;
        }
        // The comment blank is added before the comparison below, so the group check sees the text
        // as it will be stored.
        text = keptDescription(entry, std::move(text));
        // The writer writes a group's line with its first member's text: a
        // member with a text of its own needs a line of its own.
        if (entry.pattern && text != entry.description.str()) {
            entry.pattern.reset();
        }
        entry.description = std::move(text);
        list.changed = true;
    }
    // The marks are cleared even when every edit was declined.
    list.marks.clear();
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
