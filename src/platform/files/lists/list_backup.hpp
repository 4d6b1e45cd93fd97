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

}  // namespace quorbel::platform
