// App: the program-wide state of one run (settings, the area table, the
// re-archive thread count) and the streams and clock it talks through. main
// makes one; a test makes its own and throws it away.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "platform/clock.hpp"

namespace quorbel {

struct AppStreams {
    std::ostream& out;  // progress and start-up messages (standard output)
    std::ostream& err;  // batch-mode messages (standard error)
    platform::Sleeper& sleeper;
};

struct App {
    explicit App(AppStreams streams) : io(streams) {}

    AppStreams io;
    AppConfig config;
    AreaTable areas;
    std::atomic<std::uint8_t> rearchiveThreads{0};
};

}  // namespace quorbel
