// importDescription: the description an archive carries in FILE_ID.DIZ or
// DESC.SDI. A kind the library reads (zip, 7z, rar, lha, tar, cab, iso,
// cpio, whatever the name says) gives it straight into memory: FILE_ID.DIZ
// before DESC.SDI, any case, top level, a regular member, at most
// kDescriptionFileLimit bytes; no temporary directory and no archiver. An
// encrypted or damaged one is a notice (no failure of a batch run). Arj,
// arc and files no format knows are extracted by the configured archiver
// into a temporary directory of their own. Archives come from uploads: the
// archiver runs there with the time limit, only a regular file is read
// (never through a link), at most kDescriptionFileLimit bytes of it, at
// most ExtractLimit MiB are written, and the directory is always removed.
// An import that could not be done (no temporary directory, an archiver
// that cannot start or was stopped, no room in TempDir) is a message: in a
// batch run, on standard error, and the run fails. An archiver's exit code
// alone is no failure: unzip ends with 11 for an archive without
// FILE_ID.DIZ.
#pragma once

#include <string>

#include "core/app_config.hpp"
#include "core/message_boxes.hpp"
#include "ops/programs/program_watch.hpp"

namespace quorbel::ops {

// kYes when `description` now holds the archive's description; kNo
// otherwise, and then `description` holds DefDescription when `useDefault` is set and
// is left as it was when not. `quiet` keeps the "Extracting description"
// notice off the screen (batch modes). `archivePath` is a host path; fill
// blanks are dropped. With a `watch`, the screen says what runs and Esc
// stops it (no description then, and not the default either).
enum class [[nodiscard]] Imported{kNo, kYes};
Imported importDescription(const AppConfig& config, MessageBoxes& messages,
                           const std::string& archivePath, std::string& description,
                           bool useDefault, bool quiet, ProgramWatch* watch = nullptr);

}  // namespace quorbel::ops
