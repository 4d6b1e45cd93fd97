/*
 * Picks the editor command in this order: the configured externaledit, then VISUAL, then EDITOR,
 * then sensible-editor when it is on the path, else an empty string.
 */
#include "ops/programs/editor_choice.hpp"

#include "platform/process/environment.hpp"

namespace quorbel::ops {

namespace {

constexpr const char* kSensibleEditor = "sensible-editor";

// A command counts only when it is set and holds something besides blanks and tabs; "  " counts as
// unset.
bool names(const std::optional<std::string>& command) {
    return command && command->find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

std::string chooseEditor(const EditorSources& sources) {
    if (names(sources.externaledit)) {
        return sources.externaledit;
    }
    if (names(sources.visual)) {
        return *sources.visual;
    }
    if (names(sources.editor)) {
        return *sources.editor;
    }
    return sources.sensibleEditorInstalled ? kSensibleEditor : std::string();
}

EditorSources editorSources(const AppConfig& config) {
    EditorSources sources;
    sources.externaledit = config.externaledit;
    // The environment and the path are looked at only when the configuration names no editor.
    if (!names(sources.externaledit)) {
        sources.visual = platform::environmentVariable("VISUAL");
        sources.editor = platform::environmentVariable("EDITOR");
        sources.sensibleEditorInstalled = platform::programOnPath(kSensibleEditor);
    }
    return sources;
}

}  // namespace quorbel::ops
