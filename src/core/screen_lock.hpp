// The screen lock: the one mutex that keeps the main thread and the
// background threads from drawing at the same time. Every window-layer
// operation takes it; a thread may take it again while it holds it (a
// dialog inside a key handler), and readKey lets go of it completely while
// it waits, so background threads can draw meanwhile. When the outermost
// hold ends, the frame hook runs (still under the lock): whatever was drawn
// under one hold reaches the terminal as one frame.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace quorbel {

class ScreenLock {
  public:
    void lock();
    void unlock();

    // Lets go of every hold this thread has and says how many there were.
    [[nodiscard]] int releaseAll();
    // Takes the lock again with that many holds (none for 0).
    void reacquire(int holds);

    bool heldByThisThread() const { return owner_.load() == std::this_thread::get_id(); }

    // Runs as the outermost hold is let go of by unlock (not by releaseAll,
    // whose caller shows the frame itself).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

  private:
    std::function<void()> frameHook_;
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    int holds_ = 0;
};

// Holds the lock for a scope.
class ScreenLockGuard {
  public:
    explicit ScreenLockGuard(ScreenLock& lock) : lock_(lock) { lock_.lock(); }
    ~ScreenLockGuard() { lock_.unlock(); }
    ScreenLockGuard(const ScreenLockGuard&) = delete;
    ScreenLockGuard& operator=(const ScreenLockGuard&) = delete;

  private:
    ScreenLock& lock_;
};

}  // namespace quorbel
