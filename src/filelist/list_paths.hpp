// Where an area's files.bbs and its backup live.
#pragma once

#include <string>
#include <string_view>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "filelist/file_entry.hpp"

namespace quorbel::filelist {

// The list path as the BBS data names it: the area's own list path, else
// files.bbs in its download directory.
std::string listDataPath(const AreaRecord& area);

// The same path on this file system (see hostPath).
std::string listHostPath(const AreaRecord& area, const AppConfig& config);

// The file of an entry on this file system: a relative name is taken in the
// area's download directory, an absolute one as it is; fill blanks dropped.
std::string entryHostPath(const FileEntry& entry, const AreaRecord& area, const AppConfig& config);

// The backup beside a list: its last two characters become "kp", so
// files.bbs gives files.bkp and AREA1.LST gives AREA1.Lkp.
std::string backupPathFor(std::string_view listPath);

}  // namespace quorbel::filelist
