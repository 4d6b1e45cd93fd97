// The app tests' App on a memory screen, with its window layer and
// operations' screen dialogs and recording messages in place.
#pragma once

#include "app/app.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/recording_messages.hpp"

namespace quorbel::testing {

// What a test drives and reads: the screen's keys and cells, and the
// messages shown. Both belong to the App.
struct MemoryApp {
    platform::MemoryScreen* screen = nullptr;
    RecordingMessages* messages = nullptr;
};

struct MemoryScreenSize {
    int columns = 80;
    int rows = 25;
};

// A `windowCount` of 0 gives the App the screen alone, for a start-up that
// sets up its window layer and message boxes itself; `messages` is then
// null.
MemoryApp useMemoryScreen(App& app, int windowCount = 20, MemoryScreenSize size = {});

}  // namespace quorbel::testing
