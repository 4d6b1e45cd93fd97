// The screen lock: background threads draw while the main thread waits for
// a key, even when the main thread held the lock around the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/terminal/memory_screen.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {
namespace {

// A screen whose keyboard gives its one key only after a background thread
// has drawn; it remembers the grid like the memory screen.
class GatedScreen final : public platform::Screen {
  public:
    int columns() const override { return memory.columns(); }
    int rows() const override { return memory.rows(); }
    void show(const platform::CellGrid& grid, const platform::CursorState& cursor) override {
        memory.show(grid, cursor);
    }
    std::optional<platform::KeyEvent> nextKey(bool) override {
        std::unique_lock lock(mutex);
        // A generous limit only so that a broken lock fails instead of
        // hanging the run.
        const bool drawn = changed.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
        return drawn ? std::optional(platform::KeyEvent{'k', false}) : std::nullopt;
    }
    void letKeyThrough() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }

    platform::MemoryScreen memory{80, 25};
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

TEST(ScreenLock, ABackgroundThreadDrawsWhileTheMainThreadWaitsForAKey) {
    GatedScreen screen;
    WindowLayer layer(screen);
    layer.initWindows(10);
    const TextWindow status = layer.createWindow(0, 0, 79, 0, kNoBorder, 0x70, 0x70);
    layer.openWindow(status);

    int key = 0;
    {
        ScreenLockGuard handlingAKey(layer.screenLock());
        ScreenLockGuard andADialog(layer.screenLock());
        std::thread background([&] {
            for (int i = 1; i <= 50; ++i) {
                layer.putTextAt(status, 40, 0, "Re-archiving " + std::to_string(i));
            }
            screen.letKeyThrough();
        });
        key = layer.readKey(false, true, false);
        background.join();
        EXPECT_TRUE(layer.screenLock().heldByThisThread()) << "held again after the wait";
    }
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(screen.memory.rowText(0, 40, 15), "Re-archiving 50");
    EXPECT_FALSE(layer.screenLock().heldByThisThread());
}

TEST(ScreenLock, ThreadsDrawingAtOnceLoseNothing) {
    platform::MemoryScreen screen(80, 25);
    WindowLayer layer(screen);
    layer.initWindows(10);
    const TextWindow left = layer.createWindow(0, 0, 39, 9, kNoBorder, 0x07, 0x07);
    const TextWindow right = layer.createWindow(40, 0, 79, 9, kSingleBorder, 0x07, 0x07);
    layer.openWindow(left);
    layer.openWindow(right);
    const auto writer = [&](TextWindow window, char letter) {
        for (int i = 0; i < 400; ++i) {
            layer.putTextAt(window, i % 30, (i / 30) % 8, std::string(1, letter));
            layer.bringToTop(window);
        }
    };
    std::thread a(writer, left, 'a');
    std::thread b(writer, right, 'b');
    a.join();
    b.join();
    EXPECT_EQ(screen.rowText(1, 0, 30), std::string(30, 'a'));
    EXPECT_EQ(screen.rowText(2, 40, 30), std::string(30, 'b'));
}

}  // namespace
}  // namespace quorbel::ui
