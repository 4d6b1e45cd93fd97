// What every area loader must give for any input: names and titles that fit
// their fields, and no area marked as backed up.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/area_record.hpp"
#include "fuzz_check.hpp"

namespace quorbel::fuzz {

inline std::string_view asBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void checkAreaTable(const AreaTable& areas) {
    for (const AreaRecord& area : areas) {
        check(area.areaName.size() <= kAreaNameLength, "area name fits its field");
        check(area.areaTitle.size() <= kAreaTextLength, "area title fits its field");
        check(!area.backedUp, "no area starts backed up");
    }
}

}  // namespace quorbel::fuzz
