/*
 * Path text helpers for names in the BBS's DOS form, built on the header's inline separator,
 * drive-letter and case-folding helpers. They take the final component, join paths, compare
 * case-insensitively and match DOS wildcards, and none of them touches the file system.
 */
#include "platform/files/path_text.hpp"

#include <algorithm>
#include <cctype>

namespace quorbel::platform {

std::string_view finalComponent(std::string_view path) {
    const auto cut = lastSeparator(path);
    if (cut != std::string_view::npos) {
        return path.substr(cut + 1);
    }
    // Without a separator, a drive prefix is dropped, so "C:FOO.ZIP" gives "FOO.ZIP"; a name with
    // neither comes back whole.
    return hasDriveLetter(path) ? path.substr(2) : path;
}

std::string joinPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    // A separator already at the end is kept as it is, so "A\\" and "B" give "A\\B", not "A\\/B".
    if (!joined.empty() && !isSeparator(joined.back())) {
        joined += '/';
    }
    joined += name;
    return joined;
}

std::string foldedText(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = foldCase(c);
    }
    return folded;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareIgnoringCase(a, b) == 0;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(foldCase(a[i]));
        const auto y = static_cast<unsigned char>(foldCase(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // When the texts are equal over their common length, the shorter sorts first, so "abc" comes
    // before "ABCD".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    // Iterative glob match with one backtrack point: linear for every input.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Once the name is used up, trailing stars and ".*" pairs match nothing. So "FOO.*" accepts
    // "FOO": p stops at the dot, skips it for the following star, then skips the star.
    while (p < pattern.size() &&
           (pattern[p] == '*' ||
            (pattern[p] == '.' && p + 1 < pattern.size() && pattern[p + 1] == '*'))) {
        ++p;
    }
    return p == pattern.size();
}

std::string_view wildcardFixedPrefix(std::string_view pattern) {
    std::string_view prefix = pattern.substr(0, pattern.find_first_of("*?"));
    // The dot goes only when a wildcard follows it. "FOO.*" gives "FOO", while "FOO." with no
    // wildcard stays whole.
    if (prefix.size() < pattern.size() && !prefix.empty() && prefix.back() == '.') {
        prefix.remove_suffix(1);
    }
    return prefix;
}

}  // namespace quorbel::platform
