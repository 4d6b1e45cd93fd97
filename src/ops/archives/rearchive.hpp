// Re-archiving: the chosen archives of an area converted to another archive
// type in a background thread while the sysop works on. Each archive is
// unpacked and packed again in temporary directories, given the old one's
// dates and permission bits, put into the area directory, and its entry in
// the pane's list renamed and resized. A re-archive never loses a file: the
// old archive goes only once the new one is in place, and a new name that
// already names another file leaves both archives as they were.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/app_config.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_pane.hpp"
#include "ops/pane_access.hpp"
#include "ops/status_field.hpp"

namespace quorbel::ops {

struct RearchiveJob {
    std::vector<std::string> names;  // list names, fill blanks allowed; any number
    std::string directory;           // where a relative name lies
    filelist::FilePane* pane = nullptr;
    int targetKind = kNoArchive;  // the archiver row whose Add template packs
    std::string targetExtension;  // "zip", "arj", "lzh" or "arc"
};

// What the thread reaches besides its job. Every change to the pane's list
// and every redraw happens under the panes' screen lock.
struct RearchiveServices {
    PaneAccess& panes;
    MessageBoxes& messages;
    std::shared_ptr<StatusField> status;
};

// Counts the job on its pane (under the screen lock) before the thread
// starts: the pane keeps its area until every job on it has ended.
void announceRearchive(PaneAccess& panes, filelist::FilePane& pane);

// The thread's body; ends the count announceRearchive began.
void rearchiveFiles(const AppConfig& config, RearchiveServices& services, const RearchiveJob& job);

}  // namespace quorbel::ops
