// Writing a FileList back over its area's files.bbs, in the layout the
// reader takes in, after keeping the first version of the run as Files.bkp.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/conflict_questions.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_list.hpp"
#include "filelist/merge/late_lines.hpp"
#include "platform/files/lists/live_list_save.hpp"
#include "platform/process/clock.hpp"

namespace quorbel::filelist {

// The bytes of the list as files.bbs: a comment's line as it is, a file
// entry's filled name, a blank and its description, a wildcard group's
// pattern line once (with the description of its first member in list
// order), each line ended as the list's files.bbs ended its lines, then
// `carried` (lines the BBS appended), and the Ctrl-Z end mark after all of
// them where the files.bbs had it.
std::string fileListText(const FileList& list, std::string_view carried = {});

struct SaveHooks {
    // Asked about entries that the pane and the disk changed differently;
    // none: nobody is asked, and such a save is refused.
    ConflictQuestions* questions = nullptr;
    // Pauses between tries while uploads keep arriving; none: real pauses.
    platform::Sleeper* sleeper = nullptr;
    // How one try writes the file; none: platform::saveListFile. A test
    // puts a busy board in between here.
    std::function<platform::ListSaveResult(const std::string&, const platform::FileIdentity&,
                                           std::string_view, const std::string&)>
        writeList;
    // Takes the lines a BBS writes on into the file a save replaced; none:
    // they are carried here, before the save returns.
    LateLineCarrier* lateLines = nullptr;
};

// The hooks of a save that asks nothing and hands late lines to `lateLines`.
inline SaveHooks handingLateLinesTo(LateLineCarrier* lateLines) {
    SaveHooks hooks;
    hooks.lateLines = lateLines;
    return hooks;
}

// Backs the old files.bbs up (once per area and run), then replaces it with
// the list. When something else rewrote the file since the list was read,
// the list's changes are merged into the file as it now is (a backup of
// that file first), the list becomes what was written and the sysop is told
// in a short notice. kNo when it could not be written: the old file is then
// left as it was. On success the list's `changed` is cleared; after a
// failure it stays set so that the list is offered for saving again.
// Lines a BBS writes on into the replaced file go to `hooks.lateLines`.
enum class [[nodiscard]] ListSaved{kNo, kYes};
ListSaved saveFileList(FileList& list, AreaTable& areas, const AppConfig& config,
                       MessageBoxes& messages, const SaveHooks& hooks = {});

// Empties the list and gives its memory back, so that it can be read again.
void releaseFileList(FileList& list);

}  // namespace quorbel::filelist
