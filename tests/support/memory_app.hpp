// The app tests' App on an 80x25 memory screen, with its window layer and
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

MemoryApp useMemoryScreen(App& app, int windowCount = 20);

}  // namespace quorbel::testing
