// What the benchmarks share: a wall clock and the loading of a generated
// BBS tree's configuration and areas.
#pragma once

#include <chrono>
#include <iostream>
#include <string>

#include "core/area_loaders.hpp"
#include "core/config_reader.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/process/clock.hpp"

namespace quorbel::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads ROOT/quorbel.cfg and its areas; false (said on stderr) when either
// cannot be had.
inline bool loadTree(const std::string& root, AppConfig& config, AreaTable& areas) {
    std::string text;
    if (platform::readWholeFile(root + "/quorbel.cfg", text) != 0) {
        std::cerr << "no quorbel.cfg in " << root << "\n";
        return false;
    }
    platform::SystemSleeper sleeper;
    readConfiguration(text, config, batchConfigReports(std::cerr, sleeper));
    return loadAreas(config, areas) == LoadResult::kLoaded && !areas.empty();
}

}  // namespace quorbel::bench
