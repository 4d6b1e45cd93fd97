// AreaRecord: one file area of the BBS, as its own area definitions give it.
// The area table lists them in area-file order; an area index counts from 0.
#pragma once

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
};

using AreaTable = std::vector<AreaRecord>;

}  // namespace quorbel
