/*
 * Converts a DOS-style path into one for this host. Backslashes become slashes, and a leading
 * drive letter is swapped for its mapped directory. A path that then does not exist is rebuilt
 * component by component, with each missing component replaced by a directory entry that matches
 * it without regard to case.
 */
#include "platform/files/host_path.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/files/path_text.hpp"

namespace quorbel::platform {

namespace {

// lstat does not follow links, so a dangling link still counts as present and is kept as written.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` whose name equals `name` without regard to case;
// the first in name order wins. Empty when there is none.
std::string findIgnoringCase(const std::string& directory, const std::string& name) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return {};
    }
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate = entry->d_name;
        // Ties break by byte order: for "Readme", the entry "README" beats "readme".
        if (equalsIgnoringCase(candidate, name) && (best.empty() || candidate < best)) {
            best = candidate;
        }
    }
    ::closedir(dir);
    return best;
}

std::string mapDrive(std::string_view path, const DriveMap& drives) {
    if (!hasDriveLetter(path)) {
        return std::string(path);
    }
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    std::string rest(path.substr(2));
    const auto mapping = std::find_if(drives.begin(), drives.end(),
                                      [drive](const DriveMapping& m) { return m.drive == drive; });
    if (mapping == drives.end()) {
        // An unmapped drive loses only its first two characters: "D:/files/a.zip" becomes
        // "/files/a.zip".
        return rest;
    }
    if (rest.empty()) {
        return mapping->directory;
    }
    // With C mapped to /home/bbs/c, "C:/dl" joins /home/bbs/c and "dl", because the leading slash
    // is dropped first.
    return joinPath(mapping->directory, rest[0] == '/' ? rest.substr(1) : rest);
}

std::string resolveIgnoringCase(const std::string& path) {
    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t start = resolved.size();
    // The `<=` lets the last component, which has no slash after it, be handled.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty()) {
            continue;
        }
        std::string next = resolved.empty() || resolved.back() == '/' ? resolved + component
                                                                      : resolved + "/" + component;
        // Earlier components are already corrected, so the search looks where they really are. For
        // example, "/srv/FILES/a.TXT" with "files/A.txt" on disk becomes "/srv/files/A.txt".
        // Without a match, the component stays as written.
        if (!exists(next) && component != "." && component != "..") {
            const std::string match =
                findIgnoringCase(resolved.empty() ? "." : resolved, component);
            if (!match.empty()) {
                next = next.substr(0, next.size() - component.size()) + match;
            }
        }
        resolved = std::move(next);
    }
    if (!path.empty() && path.back() == '/' && (resolved.empty() || resolved.back() != '/')) {
        resolved += '/';
    }
    return resolved;
}

}  // namespace

// Blanks after the colon are skipped, and trailing blanks and slashes are trimmed down to one
// character. So "c:  /home/bbs/c/ " gives C and /home/bbs/c, and "C: /" keeps "/". `mapping` is
// written only after every check passes.
bool parseDriveMapping(std::string_view value, DriveMapping& mapping) {
    if (!hasDriveLetter(value)) {
        return false;
    }
    std::string_view rest = value.substr(2);
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    rest = rest.substr(start);
    while (rest.size() > 1 && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '/')) {
        rest.remove_suffix(1);
    }
    mapping.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    mapping.directory = std::string(rest);
    return true;
}

std::string hostPath(std::string_view path, const DriveMap& drives) {
    std::string converted(path);
    std::replace(converted.begin(), converted.end(), '\\', '/');
    converted = mapDrive(converted, drives);
    if (converted.empty() || exists(converted)) {
        return converted;
    }
    return resolveIgnoringCase(converted);
}

}  // namespace quorbel::platform
