// Recognising paths as the BBS data writes them: either separator, drive
// letters, and the final component. Pure text work; nothing here touches the
// file system.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace quorbel::platform {

inline bool isSeparator(char c) {
    return c == '\\' || c == '/';
}
// Where the last '\\' or '/' stands (npos without one), and whether any does:
// inline, since a name is looked at for every entry of every list, and two
// scans at memrchr's pace beat one loop testing both characters.
inline std::size_t lastSeparator(std::string_view path) {
    if (path.empty()) {
        return std::string_view::npos;
    }
    const void* slash = ::memrchr(path.data(), '/', path.size());
    const void* backslash = ::memrchr(path.data(), '\\', path.size());
    const void* last = std::max(slash, backslash, std::less<>());
    return last == nullptr ? std::string_view::npos
                           : static_cast<std::size_t>(static_cast<const char*>(last) - path.data());
}
inline bool hasSeparator(std::string_view path) {
    return lastSeparator(path) != std::string_view::npos;
}

// True when the text begins with a drive letter and a colon ("C:").
inline bool hasDriveLetter(std::string_view path) {
    const auto letter = path.empty() ? 0 : static_cast<unsigned char>(path[0]) | 0x20;
    return path.size() >= 2 && path[1] == ':' && letter >= 'a' && letter <= 'z';
}

// A path is absolute when it begins with `\` or `/`, or with a drive letter.
inline bool isAbsolutePath(std::string_view path) {
    return (!path.empty() && isSeparator(path[0])) || hasDriveLetter(path);
}

// The text after the last `\` or `/` (and after a drive's colon).
std::string_view finalComponent(std::string_view path);

// Joins a directory and a name with `/`; an empty directory gives the name.
std::string joinPath(std::string_view directory, std::string_view name);

// Names compare without regard to case as the BBS's file systems did: A-Z
// fold to a-z, every other byte stays as it is.
inline char foldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string foldedText(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
// <0, 0 or >0 as the folded texts compare, byte by byte as unsigned.
int compareIgnoringCase(std::string_view a, std::string_view b);

// Matches a name against a DOS wildcard pattern (`*`, `?`) without regard to
// case, as the DOS finders did for the common forms: `*.*` matches every name,
// `*.ZIP` only .zip, and a `.*` at the end also matches a name without an
// extension (`FOO.*` finds `FOO`).
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The text that every name wildcardMatch accepts for this pattern begins with
// (without regard to case), for looking matches up in a sorted list: the
// pattern up to its first wildcard, less a dot just before it, which a `.*`
// tail lets a name do without.
std::string_view wildcardFixedPrefix(std::string_view pattern);

inline bool hasWildcard(std::string_view name) {
    for (const char c : name) {
        if (c == '*' || c == '?') {
            return true;
        }
    }
    return false;
}

}  // namespace quorbel::platform
