// The main screen's commands on archives and orphans: contents, verify,
// virus scan, view, description import and adoption, for the active pane.
#pragma once

#include "app/app.hpp"
#include "app/commands/commands.hpp"

namespace quorbel {

// True when the command is one of these (and was carried out).
bool runArchiveCommand(App& app, Command command);

// The orphan adoption in its interactive form on a list just read, for
// AutoAdopt; how many files it adopted.
int adoptAfterReading(App& app, filelist::FileList& list);

}  // namespace quorbel
