// The backup copy a save makes of a list (Files.bkp) before it writes it.
#pragma once

#include <string>
#include <string_view>

struct stat;

namespace quorbel::platform {

// Writes `bytes`, the list as it is on disk, to `backupPath` with the
// list's permission bits and times (`listInfo`). The backup is replaced by
// rename, never written through a link that stands in its place; a
// read-only backup is kept (EACCES). 0 or the error number.
[[nodiscard]] int writeListBackup(const std::string& backupPath, std::string_view bytes,
                                  const struct stat& listInfo);

// Makes the list `name` in the directory open as `directoryFd` its own
// backup: the backup's name is linked to the list file, so that once a save
// puts its new file in the list's place, the backup is the old file itself
// and nothing was copied or synced for it. A read-only backup is kept
// (EACCES); a backup that is the list already stays. A list that has other
// names (it is written in place) and a backup that cannot be a link there
// (another file system, links refused) give an error: copy it instead with
// writeListBackup.
[[nodiscard]] int linkListBackup(int directoryFd, const std::string& name,
                                 const std::string& backupPath);

}  // namespace quorbel::platform
