/*
 * Gives a test's App a memory screen and, unless windowCount is 0, a window layer, screen dialogs,
 * recording messages and a conflict box built on that screen. The returned pointers point into
 * objects the App owns, so they hold only while the App keeps them.
 */
#include "support/memory_app.hpp"

#include <memory>

#include "app/screen/screen_dialogs.hpp"
#include "ui/dialogs/conflict_box.hpp"

namespace quorbel::testing {

MemoryApp useMemoryScreen(App& app, int windowCount, MemoryScreenSize size) {
    MemoryApp parts;
    auto memory = std::make_unique<platform::MemoryScreen>(size.columns, size.rows);
    // The raw pointer is taken before the move, because `memory` is empty afterwards.
    parts.screen = memory.get();
    app.screen = std::move(memory);
    if (windowCount == 0) {
        return parts;
    }
    app.windows = std::make_unique<ui::WindowLayer>(*app.screen);
    app.windows->initWindows(windowCount);
    app.dialogs = std::make_unique<ScreenDialogs>(*app.windows, app.io.sleeper);
    auto recording = std::make_unique<RecordingMessages>();
    parts.messages = recording.get();
    app.messages = std::move(recording);
    app.conflicts = std::make_unique<ui::ConflictBox>(*app.windows);
    return parts;
}

}  // namespace quorbel::testing
