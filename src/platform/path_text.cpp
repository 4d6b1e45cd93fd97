/*
 * Text helpers for paths that accept both '/' and '\\' as separators and a drive-letter prefix,
 * plus case-folded comparison and wildcard matching. None of them touches the file system.
 */
#include "platform/path_text.hpp"

#include <cctype>

namespace quorbel::platform {

namespace {

char fold(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool hasDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool isAbsolutePath(std::string_view path) {
    return (!path.empty() && isSeparator(path[0])) || hasDriveLetter(path);
}

// Takes what follows the last separator, else what follows a drive letter: "C:name" gives "name",
// and "dir/" gives an empty view.
std::string_view finalComponent(std::string_view path) {
    const auto cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos) {
        return path.substr(cut + 1);
    }
    return hasDriveLetter(path) ? path.substr(2) : path;
}

// No separator is added after an empty directory or one already ending in either separator, so
// ("", "a") gives "a".
std::string joinPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    if (!joined.empty() && !isSeparator(joined.back())) {
        joined += '/';
    }
    joined += name;
    return joined;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    // Iterative glob match with one backtrack point: linear for every input.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // After a mismatch, the last star takes one more character of the name and matching
            // resumes just after it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars and ".*" pairs match nothing, so "README.*" matches "README": the '.' is
    // skipped because a '*' follows, then the '*'.
    while (p < pattern.size() &&
           (pattern[p] == '*' ||
            (pattern[p] == '.' && p + 1 < pattern.size() && pattern[p + 1] == '*'))) {
        ++p;
    }
    return p == pattern.size();
}

bool hasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace quorbel::platform
