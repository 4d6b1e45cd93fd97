/*
 * Builds and compares the text columns of a list: names filled with blanks so descriptions line
 * up, final path components, absolute names reduced to their plain form, and the date, size and
 * total columns. The functions keep no state, so any reader, sorter or screen can call them in any
 * order.
 */
#include "filelist/entry_texts.hpp"

#include "filelist/file_entry.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

std::string_view baseName(std::string_view path) {
    const auto cut = platform::lastSeparator(path);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Only trailing spaces are cut, not tabs or other blanks; a name made of spaces alone gives an
// empty view.
std::string_view fileNameOf(std::string_view name) {
    const auto end = name.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

std::string fillName(std::string_view name) {
    std::string filled;
    assignFilledName(filled, name);
    return filled;
}

void assignFilledName(std::string& filled, std::string_view name) {
    filled.assign(name);
    // Only the final component is measured, so "dir/AB" (base length 2) gets 11 blanks, and a
    // component of 13 or more characters gets none.
    const std::size_t finalLength = baseName(name).size();
    if (finalLength < kNameField) {
        filled.append(kNameField - finalLength, ' ');
    }
}

int compareFilledNames(std::string_view a, std::string_view b) {
    // Each name reads as spaces past its end up to kNameField, so "a" and "A   " compare equal;
    // when the shared part matches, the longer name sorts after the shorter one.
    const std::size_t aLength = std::max(a.size(), kNameField);
    const std::size_t bLength = std::max(b.size(), kNameField);
    const auto at = [](std::string_view name, std::size_t i) {
        return static_cast<unsigned char>(i < name.size() ? platform::foldCase(name[i]) : ' ');
    };
    for (std::size_t i = 0; i < std::min(aLength, bLength); ++i) {
        if (const unsigned char x = at(a, i), y = at(b, i); x != y) {
            return x < y ? -1 : 1;
        }
    }
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

std::string normaliseAbsoluteName(std::string_view name) {
    std::string prefix;
    char separator = '/';
    if (platform::hasDriveLetter(name)) {
        prefix = std::string(name.substr(0, 2));
        name.remove_prefix(2);
        separator = '\\';
    }
    std::vector<std::string_view> parts;
    while (!name.empty()) {
        const auto cut = name.find_first_of("\\/");
        const std::string_view part = name.substr(0, cut);
        name = cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        // A ".." at the root is dropped, so "C:\a\..\..\b" gives "C:\b".
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(part);
    }
    std::string result = prefix;
    // When nothing is left, the result is the root alone: "C:" becomes "C:\" and "/." becomes "/".
    if (parts.empty()) {
        result += separator;
    }
    for (std::string_view part : parts) {
        result += separator;
        result += part;
    }
    return result;
}

std::string formatFileDate(platform::PackedDate date, bool americanDate) {
    const int day = date & 0x1f;
    const int month = (date >> 5) & 0x0f;
    // The day sits in bits 0 to 4, the month in bits 5 to 8, and the years since 1980 above them;
    // a year field of 25 gives (1980 + 25) % 100 = 5, written as 05.
    const int year = (1980 + (date >> 9)) % 100;
    // Written out by hand: a list's thousands of dates are no work for
    // printf's format parsing.
    const int first = americanDate ? month : day;
    const int second = americanDate ? day : month;
    std::string text = {
        static_cast<char>('0' + first / 10),  static_cast<char>('0' + first % 10),  '/',
        static_cast<char>('0' + second / 10), static_cast<char>('0' + second % 10), '/',
        static_cast<char>('0' + year / 10),   static_cast<char>('0' + year % 10)};
    return text;
}

std::string formatFileSize(std::uint64_t bytes) {
    char text[24];
    std::snprintf(text, sizeof text, "%7llu", static_cast<unsigned long long>(bytes));
    return text;
}

std::string formatTotalText(std::uint64_t bytes) {
    return " (" + std::to_string(bytes / 1024) + "k)";
}

}  // namespace quorbel::filelist
