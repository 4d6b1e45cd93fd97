/*
 * Reads an exclusion list into area numbers and area names, and tells whether an area is one of
 * them. An area is left out when its index equals a listed number, or when its name equals a
 * listed name with case ignored.
 */
#include "search/exclusion_list.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/files/path_text.hpp"

namespace quorbel::search {

namespace {

// Reads only the digits at the start of the line and hands at most the first 18 to strtol, so "12
// Uploads" gives 12 and a longer run of digits is read as its first 18.
long leadingNumber(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
        ++end;
    }
    const std::string digits(line.substr(0, std::min<std::size_t>(end, 18)));
    return std::strtol(digits.c_str(), nullptr, 10);
}

}  // namespace

ExclusionList parseExclusions(std::string_view text) {
    ExclusionList exclusions;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Drops the line together with its '\n'; a last line without one takes the rest of the
        // text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A CR LF line end loses its CR as well, so a name never ends in '\r'.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(line[0]))) {
            exclusions.numbers.push_back(leadingNumber(line));
        } else {
            exclusions.names.emplace_back(line);
        }
    }
    return exclusions;
}

bool isExcluded(const ExclusionList& exclusions, std::size_t areaIndex, const AreaRecord& area) {
    // Turned into long to be compared with the numbers strtol gave.
    const auto number = static_cast<long>(areaIndex);
    return std::find(exclusions.numbers.begin(), exclusions.numbers.end(), number) !=
               exclusions.numbers.end() ||
           std::any_of(exclusions.names.begin(), exclusions.names.end(),
                       [&area](const std::string& name) {
                           return platform::equalsIgnoringCase(name, area.areaName);
                       });
}

}  // namespace quorbel::search
