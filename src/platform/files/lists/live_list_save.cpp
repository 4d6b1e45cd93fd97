#include "platform/files/lists/live_list_save.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <memory>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/lists/list_backup.hpp"
#include "platform/files/lists/replaced_list.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"

namespace quorbel::platform {

namespace {

// How often a save catches up with lines appended while it writes before
// it gives up (the old file keeps everything then).
constexpr int kCatchUpRounds = 8;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isFileRead(const struct stat& info, const FileIdentity& read) {
    return static_cast<std::uint64_t>(info.st_dev) == read.device &&
           static_cast<std::uint64_t>(info.st_ino) == read.inode;
}

bool unchangedSinceRead(const struct stat& info, const FileIdentity& read) {
    return static_cast<std::uint64_t>(info.st_size) == read.size &&
           info.st_mtim.tv_sec == read.modifiedSeconds &&
           info.st_mtim.tv_nsec == read.modifiedNanoseconds;
}

int readFrom(int fd, off_t offset, std::string& bytes) {
    if (::lseek(fd, offset, SEEK_SET) < 0) {
        return lastError();
    }
    return readAll(fd, bytes);
}

void syncDirectory(int directoryFd) {
    ::fsync(directoryFd);
}

std::string hostBaseName(const std::string& path) {
    const auto cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string words(int error) {
    return errorText(error);
}

// The path a save writes to: a link is resolved once, here; everything
// after works on the directory opened from this answer.
bool resolveOnce(const std::string& path, std::string& resolved, std::string& reason) {
    const int error = resolveLink(path, resolved);
    if (error != 0) {
        reason = "it is a link to " + std::string(error == kDanglingLink
                                                      ? "a file that is not there"
                                                      : "a file that cannot be found");
        return false;
    }
    return true;
}

class ListSaver {
  public:
    ListSaver(const std::string& path, const FileIdentity& read, std::string_view contents,
              const std::string& backupPath)
        : path_(path), read_(read), contents_(contents), backupPath_(backupPath) {}

    ~ListSaver() {
        if (listFd_ >= 0) {
            ::close(listFd_);  // also gives the lock back
        }
        if (directoryFd_ >= 0) {
            ::close(directoryFd_);
        }
    }

    ListSaveResult run() {
        std::string resolved;
        if (!resolveOnce(path_, resolved, result_.reason)) {
            return result_;
        }
        // A list reached through a link is only ever saved over the file
        // read: a merge never follows a link that may have been swapped in.
        linked_ = resolved != path_;
        directory_ = directoryOf(resolved);
        name_ = hostBaseName(resolved);
        directoryFd_ = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directoryFd_ < 0) {
            result_.reason =
                "its directory " + directory_ + " cannot be opened: " + words(lastError());
            return result_;
        }
        if (read_.present ? saveOverTheFileRead() : saveAsNewList()) {
            result_.written = true;
            result_.reason.clear();
        }
        return result_;
    }

  private:
    bool refuse(std::string reason, ListSaveFailure failure = ListSaveFailure::kOther) {
        result_.reason = std::move(reason);
        result_.failure = failure;
        return false;
    }

    bool refuse(int error) { return refuse(words(error), failureOfError(error)); }

    bool saveOverTheFileRead() {
        listFd_ = ::openat(directoryFd_, name_.c_str(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (listFd_ < 0) {
            const int error = lastError();
            return refuse(error == ELOOP ? "it was replaced by a link since it was read"
                                         : "it cannot be opened again: " + words(error),
                          failureOfError(error));
        }
        struct stat info {};
        if (::fstat(listFd_, &info) != 0) {
            return refuse(words(lastError()));
        }
        if (!S_ISREG(info.st_mode) || !isFileRead(info, read_)) {
            return refuse("the path now leads to another file than the one read",
                          S_ISREG(info.st_mode) && !linked_ ? ListSaveFailure::kChangedOnDisk
                                                            : ListSaveFailure::kOther);
        }
        if ((info.st_mode & S_IWUSR) == 0) {
            return refuse("it is read-only", ListSaveFailure::kReadOnly);
        }
        if (!lockExclusively(listFd_)) {
            return refuse("another run is saving it", ListSaveFailure::kBusy);
        }
        // While this run waited for the lock, another may have replaced it.
        if (!stillInPlace()) {
            return refuse("it was replaced since it was read", ListSaveFailure::kChangedOnDisk);
        }
        // Only now is this directory known to be the list's own: a link
        // swapped in must not make a save clear files somewhere else.
        removeStaleTemporaries(directoryFd_);
        if (!takeWhatWasAppended()) {
            return false;
        }
        if (!backUp()) {
            return false;
        }
        if (::fstat(listFd_, &info) != 0) {
            return refuse(words(lastError()));
        }
        // A backup linked to the list is one of its names, and goes on
        // holding the old file once the new one takes the list's name.
        const nlink_t names = info.st_nlink - (backedUpByLink_ ? 1 : 0);
        return names > 1 ? writeInPlace() : writeBesideAndRename(info);
    }

    bool stillInPlace() const {
        struct stat atName {};
        struct stat opened {};
        return ::fstatat(directoryFd_, name_.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
               ::fstat(listFd_, &opened) == 0 && sameFile(atName, opened);
    }

    // Compares the file with what was read: unchanged, or only grown with
    // its first bytes as they were read (the BBS appended upload lines).
    // Anything else refuses the save.
    bool takeWhatWasAppended() {
        struct stat info {};
        if (::fstat(listFd_, &info) != 0) {
            return refuse(words(lastError()));
        }
        if (unchangedSinceRead(info, read_)) {
            return true;
        }
        if (static_cast<std::uint64_t>(info.st_size) < read_.size) {
            return refuse("it changed on disk since it was read", ListSaveFailure::kChangedOnDisk);
        }
        if (const int error = readFrom(listFd_, 0, current_); error != 0) {
            return refuse(error);
        }
        haveCurrent_ = true;
        if (current_.size() < read_.size ||
            contentHash(std::string_view(current_).substr(0, read_.size)) != read_.hash) {
            return refuse("it changed on disk since it was read", ListSaveFailure::kChangedOnDisk);
        }
        result_.carriedOver = current_.substr(read_.size);
        return true;
    }

    // Lines appended while this save was writing; false when the file
    // changed otherwise.
    bool takeLateAppends(std::string& late) {
        struct stat info {};
        if (::fstat(listFd_, &info) != 0) {
            return false;
        }
        const std::uint64_t known = read_.size + result_.carriedOver.size();
        if (static_cast<std::uint64_t>(info.st_size) == known) {
            return true;
        }
        if (static_cast<std::uint64_t>(info.st_size) < known) {
            return false;
        }
        std::string more;
        if (readFrom(listFd_, static_cast<off_t>(known), more) != 0) {
            return false;
        }
        result_.carriedOver += more;
        late += more;
        return true;
    }

    bool backUp() {
        if (backupPath_.empty()) {
            return true;
        }
        // The old file itself becomes the backup where it can: nothing to
        // copy and sync, which on a board of many areas is most of a save.
        const int linked = linkListBackup(directoryFd_, name_, backupPath_);
        if (linked == 0 || linked == EACCES) {
            backedUpByLink_ = linked == 0;
            result_.backedUp = linked == 0;
            result_.backupError = linked;
            return true;
        }
        if (!haveCurrent_) {
            if (const int error = readFrom(listFd_, 0, current_); error != 0) {
                result_.backupError = error;
                return true;
            }
            haveCurrent_ = true;
        }
        struct stat info {};
        ::fstat(listFd_, &info);
        const int error = writeListBackup(backupPath_, current_, info);
        result_.backedUp = error == 0;
        result_.backupError = error;
        return true;
    }

    // A temporary file in the list's own directory (the one opened above).
    int makeTemporary(std::string& temporaryName) {
        TemporaryFile temporary = createTemporaryBeside(joinPath(directory_, name_));
        if (temporary.fd < 0) {
            return -temporary.error;
        }
        temporaryPath_ = temporary.path;
        temporaryName = hostBaseName(temporary.path);
        struct stat made {};
        struct stat atName {};
        if (::fstat(temporary.fd, &made) != 0 ||
            ::fstatat(directoryFd_, temporaryName.c_str(), &atName, AT_SYMLINK_NOFOLLOW) != 0 ||
            !sameFile(made, atName)) {
            // The directory was swapped under the path: write nowhere.
            ::close(temporary.fd);
            dropTemporary();
            return -EXDEV;
        }
        return temporary.fd;
    }

    void dropTemporary() {
        if (!temporaryPath_.empty()) {
            ::unlink(temporaryPath_.c_str());
            forgetTemporary(temporaryPath_);
            temporaryPath_.clear();
        }
    }

    bool directoryRefusal(int error) {
        if (error == EACCES || error == EPERM || error == EROFS) {
            return refuse("its directory " + directory_ + " cannot be written: " + words(error),
                          ListSaveFailure::kNotWritable);
        }
        return refuse(error);
    }

    bool writeBesideAndRename(const struct stat& old) {
        std::string temporaryName;
        const int fd = makeTemporary(temporaryName);
        if (fd < 0) {
            return directoryRefusal(-fd);
        }
        int error = writeAll(fd, contents_) && writeAll(fd, result_.carriedOver) ? 0 : lastError();
        if (error == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
            error = lastError();
        }
        // Keeping the owner works for root only; anyone else keeps their own.
        [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        // Upload lines that arrived while this was written join it too,
        // until a look after the sync finds nothing new.
        bool settled = false;
        for (int round = 0; error == 0 && !settled && round < kCatchUpRounds; ++round) {
            std::string late;
            if (!takeLateAppends(late)) {
                ::close(fd);
                dropTemporary();
                return refuse("it changed on disk while it was saved",
                              ListSaveFailure::kChangedOnDisk);
            }
            settled = late.empty() && round > 0;
            if (!settled) {
                error = writeAll(fd, late) ? 0 : lastError();
                if (error == 0 && ::fsync(fd) != 0) {
                    error = lastError();
                }
            }
        }
        struct stat written {};
        if (error == 0 && ::fstat(fd, &written) != 0) {
            error = lastError();
        }
        if (error != 0 || !settled) {
            ::close(fd);
            dropTemporary();
            return error != 0 ? refuse(error)
                              : refuse("uploads kept arriving while it was saved",
                                       ListSaveFailure::kUploadsKeptArriving);
        }
        // The last look is just above, and the rename follows at once. An
        // upload the BBS opened the old file for before the rename lands
        // there instead: it is followed after the rename.
        if (!stillInPlace()) {
            ::close(fd);
            dropTemporary();
            return refuse("it was replaced while it was saved", ListSaveFailure::kChangedOnDisk);
        }
        if (::renameat(directoryFd_, temporaryName.c_str(), directoryFd_, name_.c_str()) != 0) {
            const int renameError = lastError();
            ::close(fd);
            dropTemporary();
            return directoryRefusal(renameError);
        }
        forgetTemporary(temporaryPath_);
        temporaryPath_.clear();
        syncDirectory(directoryFd_);
        ::close(fd);
        // The list as renamed: what the BBS adds to it from now on is
        // appended, and the next save carries it over.
        recordWritten(written);
        followReplacedFile();
        return true;
    }

    // A BBS that opened the old file before the rename writes on into it.
    // What it wrote since the last look, and goes on writing while it holds
    // the file, joins the new list; when someone still holds it, the caller
    // is handed the old file to go on with.
    void followReplacedFile() {
        // Others may now append to the list at the name: a lock held here
        // would only make them wait.
        ::flock(listFd_, LOCK_UN);
        auto replaced =
            std::make_shared<ReplacedList>(listFd_, read_.size + result_.carriedOver.size(),
                                           directoryFd_, name_, joinPath(directory_, name_));
        listFd_ = -1;
        if (!replaced->look()) {
            result_.replaced = std::move(replaced);
        }
    }

    // Every name of a hard-linked list must keep seeing it, so it is
    // rewritten where it is, and only once its backup is safe.
    bool writeInPlace() {
        if (!backupPath_.empty() && !result_.backedUp) {
            return refuse("it has several names and could not be backed up first");
        }
        const int fd = ::openat(directoryFd_, name_.c_str(),
                                O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return refuse("it cannot be opened for writing: " + words(lastError()));
        }
        struct stat opened {};
        struct stat locked {};
        if (::fstat(fd, &opened) != 0 || ::fstat(listFd_, &locked) != 0 ||
            !sameFile(opened, locked)) {
            ::close(fd);
            return refuse("the path now leads to another file than the one read",
                          ListSaveFailure::kChangedOnDisk);
        }
        std::string late;
        if (!takeLateAppends(late)) {
            ::close(fd);
            return refuse("it changed on disk while it was saved", ListSaveFailure::kChangedOnDisk);
        }
        // Lines appended between here and the truncation are cut off with
        // the old end: the window is the write itself.
        int error = ::ftruncate(fd, 0) == 0 ? 0 : lastError();
        if (error == 0 && ::lseek(fd, 0, SEEK_SET) < 0) {
            error = lastError();
        }
        if (error == 0 && !(writeAll(fd, contents_) && writeAll(fd, result_.carriedOver))) {
            error = lastError();
        }
        struct stat written {};
        if (error == 0 && ::fstat(fd, &written) != 0) {
            error = lastError();
        }
        error = syncAndClose(fd, error);
        if (error != 0) {
            return refuse("writing it in place failed (its backup holds it): " + words(error),
                          failureOfError(error));
        }
        recordWritten(written);
        return true;
    }

    // Nothing was there when the list was read: it is made new, and only
    // while nothing is there still.
    bool saveAsNewList() {
        struct stat there {};
        if (::fstatat(directoryFd_, name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
            return S_ISLNK(there.st_mode) ? refuse("it is a link, and the list was not read")
                                          : refuse("a file appeared there since it was read",
                                                   ListSaveFailure::kChangedOnDisk);
        }
        removeStaleTemporaries(directoryFd_);
        std::string temporaryName;
        const int fd = makeTemporary(temporaryName);
        if (fd < 0) {
            return directoryRefusal(-fd);
        }
        int error = writeAll(fd, contents_) ? 0 : lastError();
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0) {
            error = lastError();
        }
        struct stat written {};
        if (error == 0 && ::fstat(fd, &written) != 0) {
            error = lastError();
        }
        error = syncAndClose(fd, error);
        if (error != 0) {
            dropTemporary();
            return refuse(error);
        }
        // Never over a file that appeared meanwhile (the BBS may have made
        // one with its first upload line).
        if (::renameat2(directoryFd_, temporaryName.c_str(), directoryFd_, name_.c_str(),
                        RENAME_NOREPLACE) != 0) {
            const int renameError = lastError();
            dropTemporary();
            return renameError == EEXIST ? refuse("a file appeared there since it was read",
                                                  ListSaveFailure::kChangedOnDisk)
                                         : directoryRefusal(renameError);
        }
        forgetTemporary(temporaryPath_);
        temporaryPath_.clear();
        syncDirectory(directoryFd_);
        recordWritten(written);
        return true;
    }

    void recordWritten(const struct stat& written) {
        std::string all(contents_);
        all += result_.carriedOver;
        result_.identity = identityOf(written, all);
    }

    const std::string& path_;
    const FileIdentity& read_;
    std::string_view contents_;
    const std::string& backupPath_;
    ListSaveResult result_;
    std::string directory_;
    std::string name_;
    std::string temporaryPath_;
    std::string current_;
    bool haveCurrent_ = false;
    bool linked_ = false;
    bool backedUpByLink_ = false;
    int directoryFd_ = -1;
    int listFd_ = -1;
};

}  // namespace

ListSaveFailure failureOfError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return ListSaveFailure::kDiskFull;
        case EROFS:
            return ListSaveFailure::kNotWritable;
        default:
            return ListSaveFailure::kOther;
    }
}

ListSaveResult saveListFile(const std::string& path, const FileIdentity& read,
                            std::string_view contents, const std::string& backupPath) {
    return ListSaver(path, read, contents, backupPath).run();
}

}  // namespace quorbel::platform
