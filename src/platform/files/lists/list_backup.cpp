/*
 * Keeps a backup of a list in one of two ways, each returning 0 or an error number.
 * writeListBackup writes the given bytes to a temporary file beside the backup, gives it the
 * list's mode and times, and hands it to commitTemporary. linkListBackup instead makes the backup
 * path a second name of the list itself: it links the list under a random temporary name and
 * renames that over the backup. Both refuse to replace a backup that is a read-only regular file.
 */
#include "platform/files/lists/list_backup.hpp"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"

namespace quorbel::platform {

namespace {

// Tries so many random names for the link before it gives up.
constexpr int kLinkNameAttempts = 8;

bool isReadOnlyFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

// A name for a temporary link beside `path`, of the form the clean-up of
// stale temporaries knows.
std::string temporaryLinkName(const std::string& path, std::mt19937& random) {
    constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".QRBL";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[random() % kLetters.size()];
    }
    return joinPath(directoryOf(path), name);
}

}  // namespace

int writeListBackup(const std::string& backupPath, std::string_view bytes,
                    const struct stat& listInfo) {
    struct stat existing {};
    if (::lstat(backupPath.c_str(), &existing) == 0 && isReadOnlyFile(existing)) {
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
    // Copying the times is best effort: a futimens failure does not fail the backup.
    const struct timespec times[2] = {listInfo.st_atim, listInfo.st_mtim};
    if (error == 0) {
        ::futimens(temporary.fd, times);
    }
    return commitTemporary(temporary, backupPath, error);
}

int linkListBackup(int directoryFd, const std::string& name, const std::string& backupPath) {
    struct stat list {};
    if (::fstatat(directoryFd, name.c_str(), &list, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError();
    }
    struct stat existing {};
    if (::lstat(backupPath.c_str(), &existing) == 0) {
        if (isReadOnlyFile(existing)) {
            return EACCES;
        }
        // The backup already is the list, so there is nothing to do.
        if (existing.st_dev == list.st_dev && existing.st_ino == list.st_ino) {
            return 0;
        }
    }
    if (list.st_nlink > 1) {
        return EMLINK;
    }
    std::mt19937 random(std::random_device{}());
    std::string link;
    int error = EEXIST;
    // Only a name clash (EEXIST) tries another name, up to eight times; any other error ends the
    // loop at once.
    for (int attempt = 0; error == EEXIST && attempt < kLinkNameAttempts; ++attempt) {
        link = temporaryLinkName(backupPath, random);
        error =
            ::linkat(directoryFd, name.c_str(), AT_FDCWD, link.c_str(), 0) == 0 ? 0 : lastError();
    }
    if (error != 0) {
        return error;
    }
    // The link is registered for just the span it exists under its temporary name, up to the
    // rename or the unlink.
    rememberTemporary(link);
    if (::rename(link.c_str(), backupPath.c_str()) != 0) {
        error = lastError();
        ::unlink(link.c_str());
    }
    forgetTemporary(link);
    return error;
}

}  // namespace quorbel::platform
