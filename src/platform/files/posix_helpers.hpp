// Small helpers for the file services' own use: the error number of the
// call that just failed, writing a whole buffer, and the directory part of a
// host path.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include <unistd.h>

namespace quorbel::platform {

// errno, or EIO when a failed call left it at 0.
inline int lastError() {
    return errno != 0 ? errno : EIO;
}

// Writes all of `data` to `fd`, retrying short and interrupted writes.
inline bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The directory of a host path: "." for a bare name, "/" for a name in /.
inline std::string directoryOf(const std::string& path) {
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

}  // namespace quorbel::platform
