// A file time for tests that check dates: noon, local time, so that the
// date shown is the same in any time zone the tests run in.
#pragma once

#include <ctime>

namespace quorbel::testing {

inline std::time_t localNoon(int year, int month, int day) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

}  // namespace quorbel::testing
