/*
 * Reads the process environment to answer questions about PATH, the locale and the standard
 * streams, without changing any of it.
 */
#include "platform/process/environment.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace quorbel::platform {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool programOnPath(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return false;
    }
    // execvp's own default when PATH is not set.
    const std::string path = environmentVariable("PATH").value_or("/bin:/usr/bin");
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(':', start);
        std::string directory = path.substr(start, end - start);
        if (directory.empty()) {
            // An empty entry, as in "/bin::/usr/bin" or a leading or trailing colon, stands for
            // the current directory.
            directory = ".";
        }
        const std::string candidate = directory + "/" + std::string(name);
        struct stat info {};
        // stat follows links, so a link to an executable file counts; access checks execute
        // permission for the real user.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
}

bool localeSpeaksUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const std::optional<std::string> value = environmentVariable(name);
        if (!value || value->empty()) {
            continue;
        }
        std::string folded;
        for (const char c : *value) {
            if (c != '-' && c != '_') {
                folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
        }
        // The first non-empty variable decides alone: "en_US.UTF-8" folds to "enus.utf8" and gives
        // true, while LC_ALL=C gives false whatever LANG says.
        return folded.find("utf8") != std::string::npos;
    }
    return false;
}

bool runningOnTerminal() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace quorbel::platform
