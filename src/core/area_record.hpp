// AreaRecord: one file area of the BBS, as its own area definitions give it.
// The area table lists them in area-file order; an area index counts from 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorbel {

inline constexpr std::size_t kAreaNameLength = 39;
inline constexpr std::size_t kAreaTextLength = 79;

struct AreaRecord {
    std::string areaName;     // at most 39 characters
    std::string areaTitle;    // at most 79 characters
    std::string downloadDir;  // without a trailing separator
    std::string listPath;     // empty: downloadDir + "/files.bbs"
    bool backedUp = false;    // Files.bkp made this run
    // The list was rewritten or appended to this run, whether or not its
    // backup could be made: the file-base processor is run for it.
    bool listWritten = false;
};

using AreaTable = std::vector<AreaRecord>;

// The area at `index`, or `none` when the index names no area (an entry of
// a list read for an area that is gone).
inline const AreaRecord& areaAt(const AreaTable& areas, std::int32_t index,
                                const AreaRecord& none) {
    return index >= 0 && static_cast<std::size_t>(index) < areas.size()
               ? areas[static_cast<std::size_t>(index)]
               : none;
}

}  // namespace quorbel
