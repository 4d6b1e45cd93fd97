#include "platform/files/temp_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/files/path_text.hpp"
#include "platform/files/posix_helpers.hpp"

namespace quorbel::platform {

namespace {

int removeTreeAt(int parentFd, const char* name) {
    struct stat info {};
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError();
    }
    if (!S_ISDIR(info.st_mode)) {
        return ::unlinkat(parentFd, name, 0) == 0 ? 0 : lastError();
    }
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return lastError();
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return lastError();
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..") {
            names.emplace_back(entryName);
        }
    }
    int result = 0;
    for (const std::string& child : names) {
        if (const int error = removeTreeAt(::dirfd(dir), child.c_str()); error != 0) {
            result = error;
        }
    }
    ::closedir(dir);
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) != 0 && result == 0) {
        result = lastError();
    }
    return result;
}

}  // namespace

std::string temporaryDirectory(std::string_view configured) {
    if (!configured.empty()) {
        return std::string(configured);
    }
    for (const char* variable : {"TMP", "TMPDIR"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "/tmp";
}

TemporaryFile createTemporaryBeside(const std::string& path) {
    TemporaryFile result;
    std::string pattern = joinPath(directoryOf(path), ".QRBLXXXXXX");
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = lastError();
        return result;
    }
    result.fd = fd;
    result.path = std::move(pattern);
    return result;
}

std::string makeTemporaryDirectory(const std::string& directory) {
    std::string pattern = joinPath(directory, "QRBLXXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

std::string makeTemporaryFile(const std::string& directory, const std::string& suffix) {
    std::string pattern = joinPath(directory, "QRBLXXXXXX") + suffix;
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return pattern;
}

int removeTree(const std::string& path) {
    return removeTreeAt(AT_FDCWD, path.c_str());
}

}  // namespace quorbel::platform
