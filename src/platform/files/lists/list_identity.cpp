#include "platform/files/lists/list_identity.hpp"

#include <sys/stat.h>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/lists/content_hash.hpp"

namespace quorbel::platform {

std::size_t contentHash(std::string_view bytes) {
    ContentHasher hasher;
    hasher.add(bytes);
    return hasher.value();
}

FileIdentity identityOf(const struct stat& info, std::string_view bytes) {
    FileIdentity identity;
    identity.present = true;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = bytes.size();
    identity.modifiedSeconds = info.st_mtim.tv_sec;
    identity.modifiedNanoseconds = info.st_mtim.tv_nsec;
    identity.hash = contentHash(bytes);
    return identity;
}

int readListFile(const std::string& path, std::string& contents, FileIdentity& identity,
                 std::uint64_t sizeLimit) {
    identity = FileIdentity();
    struct stat info {};
    // The time is taken before reading: a line appended during the read
    // then shows as a change, and the save compares the bytes.
    if (const int error = readRegularFile(path, contents, info, sizeLimit); error != 0) {
        return error;
    }
    identity = identityOf(info, contents);
    return 0;
}

}  // namespace quorbel::platform
