// The four area loaders (Maximus, Lora, SBBS and the generic text list) and
// resolveAreaPath. The parsers work on the file's bytes, so they run the same
// on a file, in a test and under a fuzzer.
#pragma once

#include <string>
#include <string_view>

#include "core/app_config.hpp"
#include "core/area_record.hpp"

namespace quorbel {

AreaTable parseMaximusAreas(std::string_view bytes);
AreaTable parseLoraAreas(std::string_view bytes, std::string_view bbsDir);
AreaTable parseSbbsAreas(std::string_view bytes, std::string_view bbsDir);
AreaTable parseGenericAreas(std::string_view text);

// Makes a path from a Lora or SBBS area file absolute against BBSdir.
void resolveAreaPath(std::string& path, std::string_view bbsDir);

enum class LoadResult { kLoaded, kCannotOpen };

// Runs the loader of config.BBS_TYPE on the file named by `sysinfo`. A type
// that names no loader loads no areas.
LoadResult loadAreas(const AppConfig& config, AreaTable& areas);

}  // namespace quorbel
