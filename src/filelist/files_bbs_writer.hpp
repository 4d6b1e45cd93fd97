// Writing a FileList back over its area's files.bbs, in the layout the
// reader takes in, after keeping the first version of the run as Files.bkp.
#pragma once

#include <string>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_list.hpp"
#include "filelist/late_lines.hpp"

namespace quorbel::filelist {

// The bytes of the list as files.bbs: a comment's line as it is, a file
// entry's filled name, a blank and its description, a wildcard group's
// pattern line once (with the description of its first member in list
// order), each line ended as the list's files.bbs ended its lines, and the
// Ctrl-Z end mark where the files.bbs had it.
std::string fileListText(const FileList& list);

// Backs the old files.bbs up (once per area and run), then replaces it with
// the list. Returns 1 when written, 0 when it could not be; the old file is
// then left as it was. On success the list's `changed` is cleared; after a
// failure it stays set so that the list is offered for saving again. Lines
// a BBS writes on into the replaced file are handed to `lateLines`; without
// one they are carried here, before the call returns.
int saveFileList(FileList& list, AreaTable& areas, const AppConfig& config, MessageBoxes& messages,
                 LateLineCarrier* lateLines = nullptr);

// Empties the list and gives its memory back, so that it can be read again.
void releaseFileList(FileList& list);

}  // namespace quorbel::filelist
