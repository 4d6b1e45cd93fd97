#include "platform/files/lists/list_backup.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/temp_files.hpp"

namespace quorbel::platform {

int writeListBackup(const std::string& backupPath, std::string_view bytes,
                    const struct stat& listInfo) {
    struct stat existing {};
    if (::lstat(backupPath.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        (existing.st_mode & S_IWUSR) == 0) {
        return EACCES;
    }
    TemporaryFile temporary = createTemporaryBeside(backupPath);
    if (temporary.fd < 0) {
        return temporary.error;
    }
    int error = writeAll(temporary.fd, bytes) ? 0 : lastError();
    if (error == 0 && ::fchmod(temporary.fd, listInfo.st_mode & 07777) != 0) {
        error = lastError();
    }
    const struct timespec times[2] = {listInfo.st_atim, listInfo.st_mtim};
    if (error == 0) {
        ::futimens(temporary.fd, times);
    }
    return commitTemporary(temporary, backupPath, error);
}

}  // namespace quorbel::platform
