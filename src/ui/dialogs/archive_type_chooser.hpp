// chooseArchiveType: a small list of the archive types whose archiver can
// add files, from which the sysop picks the target of a re-archive.
#pragma once

#include <string>

#include "core/app_config.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

// Returns the chosen type's number (1 zip, 2 arj, 3 lzh, 4 arc, 5 7z), or 0 on
// Esc; `out` gets the highlighted type's name in both cases. With no add
// command configured, zip alone is offered.
int chooseArchiveType(WindowLayer& layer, const AppConfig& config, std::string& out);

}  // namespace quorbel::ui
