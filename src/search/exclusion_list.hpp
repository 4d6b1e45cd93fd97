// quorbel.exc: the areas the all-files listing leaves out, by number (the
// area's index, as the area selection shows it) or by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/area_record.hpp"

namespace quorbel::search {

struct ExclusionList {
    std::vector<long> numbers;
    std::vector<std::string> names;  // compared without regard to case
};

// A line that begins with a digit gives the number at its start; any other
// non-empty line gives a name (the whole line without its line end).
ExclusionList parseExclusions(std::string_view text);

bool isExcluded(const ExclusionList& exclusions, std::size_t areaIndex, const AreaRecord& area);

}  // namespace quorbel::search
