// Reading quorbel.cfg: 80-character pieces, keywords tried in a fixed order
// and matched by prefix without regard to case, and a report (with a pause)
// for every line that names no keyword.
#pragma once

#include <ostream>
#include <string_view>

#include "core/app_config.hpp"
#include "platform/process/clock.hpp"

namespace quorbel {

// Reads the whole text into `config`, which holds the defaults beforehand.
// Reports go to `out`, each followed by a 2-second pause through `sleeper`.
void readConfiguration(std::string_view text, AppConfig& config, std::ostream& out,
                       platform::Sleeper& sleeper);

// 0 to 7 from a colour name; anything unknown is 7.
int colourNumber(std::string_view text);

// The index in the keyword table of the keyword the line begins with, and
// where its value starts; -1 when no keyword matches.
int findKeyword(std::string_view line, std::size_t& valueStart);

}  // namespace quorbel
