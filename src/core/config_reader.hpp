// Reading quorbel.cfg: 80-character pieces, keywords tried in a fixed order
// and matched by prefix without regard to case, and a report for the lines
// that name no keyword: a few one by one, the rest summed up in one.
#pragma once

#include <ostream>
#include <string_view>

#include "core/app_config.hpp"
#include "platform/process/clock.hpp"

namespace quorbel {

// Where the reports of lines that cannot be parsed go, and how they are
// paced. Each names its line number and shows the line's bytes as the
// screen would; after `shownLimit` of them one message sums up the rest.
struct ConfigReports {
    std::ostream& out;
    platform::Sleeper& sleeper;
    int pauseMs;     // after each report, so that the sysop can read it
    int shownLimit;  // reports shown one by one
};

// A batch run (cron, no terminal): no pause, and twenty reports at most, so
// that a broken file costs no time and floods no mail.
inline ConfigReports batchConfigReports(std::ostream& out, platform::Sleeper& sleeper) {
    return {out, sleeper, 0, 20};
}

// An interactive start: the sysop is watching; a pause after each of a few
// reports, and one for the count of the rest.
inline ConfigReports interactiveConfigReports(std::ostream& out, platform::Sleeper& sleeper) {
    return {out, sleeper, 2000, 3};
}

// Reads the whole text into `config`, which holds the defaults beforehand.
void readConfiguration(std::string_view text, AppConfig& config, const ConfigReports& reports);

// 0 to 7 from a colour name; anything unknown is 7.
int colourNumber(std::string_view text);

// The index in the keyword table of the keyword the line begins with, and
// where its value starts; -1 when no keyword matches.
[[nodiscard]] int findKeyword(std::string_view line, std::size_t& valueStart);

}  // namespace quorbel
