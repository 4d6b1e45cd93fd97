// Which external editor edits descriptions: the command externaledit names,
// else the sysop's own editor as Linux programs find one: $VISUAL, then
// $EDITOR, then sensible-editor where it is installed.
#pragma once

#include <optional>
#include <string>

#include "core/app_config.hpp"

namespace quorbel::ops {

// What the choice is made from.
struct EditorSources {
    std::string externaledit;
    std::optional<std::string> visual;  // the environment's VISUAL
    std::optional<std::string> editor;  // the environment's EDITOR
    bool sensibleEditorInstalled = false;
};

// The command template of the editor; empty when there is none. A
// variable that holds only blanks counts as not set.
std::string chooseEditor(const EditorSources& sources);

// The sources as this run finds them: the configuration, the environment
// and the programs on PATH.
EditorSources editorSources(const AppConfig& config);

}  // namespace quorbel::ops
