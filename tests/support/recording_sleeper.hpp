// A Sleeper for tests: records every pause asked for instead of waiting, and
// can run a check while "asleep" (to look at a box while it is up).
#pragma once

#include <functional>
#include <vector>

#include "platform/process/clock.hpp"

namespace quorbel::testing {

class RecordingSleeper final : public platform::Sleeper {
  public:
    void sleepMs(int milliseconds) override {
        waits.push_back(milliseconds);
        if (whileAsleep) {
            whileAsleep();
        }
    }
    std::vector<int> waits;
    std::function<void()> whileAsleep;
};

}  // namespace quorbel::testing
