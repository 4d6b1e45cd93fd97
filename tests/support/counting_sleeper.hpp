// A Sleeper for tests: records every pause instead of waiting.
#pragma once

#include <vector>

#include "platform/clock.hpp"

namespace quorbel::testing {

class CountingSleeper final : public platform::Sleeper {
  public:
    void sleepMs(int milliseconds) override { pauses.push_back(milliseconds); }
    std::vector<int> pauses;
};

}  // namespace quorbel::testing
