// App: the program-wide state of one run (settings, the area table, the
// re-archive thread count, the screen and its window layer) and the streams
// and clock it talks through. main makes one; a test makes its own (with a
// memory screen) and throws it away.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <ostream>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "ops/background_jobs.hpp"
#include "platform/process/clock.hpp"
#include "platform/terminal/screen.hpp"
#include "ui/window_layer.hpp"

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
    // Every thread beside the main one is started and counted here; the
    // re-archive jobs it counts are the design's rearchiveThreads.
    ops::BackgroundJobs jobs;

    // Interactive runs only; a batch run never touches the terminal. When a
    // test sets `screen` beforehand, the interactive run uses it instead of
    // the terminal. The window layer (with the screen lock) is made on it.
    std::unique_ptr<platform::Screen> screen;
    std::unique_ptr<ui::WindowLayer> windows;
};

}  // namespace quorbel
