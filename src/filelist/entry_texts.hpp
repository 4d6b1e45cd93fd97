// The small texts of a file list: blanks, names with and without their fill,
// final path components, and the date and size columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.hpp"

namespace quorbel::filelist {

// Space, tab, line feed, vertical tab, form feed or carriage return.
inline bool isBlank(char c) {
    // Tab, line feed, vertical tab, form feed and carriage return are 9 to 13.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Position of the first non-blank character (the length when there is none).
inline std::size_t skipBlanks(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && isBlank(text[position])) {
        ++position;
    }
    return position;
}

// The text after the last `\` or `/`; the whole text when there is none.
std::string_view baseName(std::string_view path);

// The name without the blanks that fill it out.
std::string_view fileNameOf(std::string_view name);

// Fills `name` out with blanks until its final component is 13 characters.
std::string fillName(std::string_view name);
// The same, written into `filled`.
void assignFilledName(std::string& filled, std::string_view name);
// How two final components compare filled out, without regard to case (as
// platform::compareIgnoringCase of their fillName), without filling them.
int compareFilledNames(std::string_view a, std::string_view b);

// An absolute name in its full form: `.` and `..` resolved, doubled
// separators dropped. A name with a drive letter keeps DOS form with `\`;
// any other absolute name uses `/`.
std::string normaliseAbsoluteName(std::string_view name);

// "mm/dd/yy" (American) or "dd/mm/yy", always eight characters: the year
// in two digits, 80 to 99 for 1980 to 1999 and 00 to 79 for 2000 to 2079.
std::string formatFileDate(platform::PackedDate date, bool americanDate);

// Right-aligned in seven characters; longer numbers are written whole.
std::string formatFileSize(std::uint64_t bytes);

// " (<kilobytes>k)" for a total in bytes.
std::string formatTotalText(std::uint64_t bytes);

}  // namespace quorbel::filelist
