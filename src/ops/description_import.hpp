// importDescription: the description an archive carries in FILE_ID.DIZ or
// DESC.SDI, extracted by the configured archiver into a temporary directory
// of its own. Archives come from uploads: the archiver runs there with the
// time limit, only a regular file is read (never through a link), at most
// kDescriptionFileLimit bytes of it, and the directory is always removed.
#pragma once

#include <string>

#include "core/app_config.hpp"
#include "core/message_boxes.hpp"

namespace quorbel::ops {

// 1 when `description` now holds the archive's description; 0 otherwise,
// and then `description` holds DefDescription when `useDefault` is set and
// is left as it was when not. `quiet` keeps the "Extracting description"
// notice off the screen (batch modes). `archivePath` is a host path; fill
// blanks are dropped.
int importDescription(const AppConfig& config, MessageBoxes& messages,
                      const std::string& archivePath, std::string& description, bool useDefault,
                      bool quiet);

}  // namespace quorbel::ops
