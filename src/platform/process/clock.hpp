// Waiting. Message boxes and the configuration reader pause for seconds;
// they wait through a Sleeper so that tests can count the pauses instead of
// sitting through them.
#pragma once

namespace quorbel::platform {

class Sleeper {
  public:
    virtual ~Sleeper() = default;
    virtual void sleepMs(int milliseconds) = 0;
};

// Really waits.
class SystemSleeper final : public Sleeper {
  public:
    void sleepMs(int milliseconds) override;
};

}  // namespace quorbel::platform
