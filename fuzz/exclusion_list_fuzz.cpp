// quorbel.exc: any bytes give an exclusion list without a crash; names never
// hold a line end and every number line gives a number.
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "search/exclusion_list.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const quorbel::search::ExclusionList exclusions = quorbel::search::parseExclusions(text);
    for (const std::string& name : exclusions.names) {
        quorbel::fuzz::check(!name.empty() && name.find('\n') == std::string::npos,
                             "names are whole non-empty lines");
    }
    for (const long number : exclusions.numbers) {
        quorbel::fuzz::check(number >= 0, "area numbers are not negative");
    }
    quorbel::AreaRecord area;
    area.areaName = "FILES1";
    quorbel::search::isExcluded(exclusions, 3, area);
    return 0;
}
