/*
 * A lock that the same thread can take again, built on one mutex. owner_ names the thread that
 * holds it, so a repeat lock only raises holds_. The mutex is freed when the count falls to zero,
 * or by releaseAll, which returns the count for reacquire.
 */
#include "core/screen_lock.hpp"

namespace quorbel {

void ScreenLock::lock() {
    if (heldByThisThread()) {
        ++holds_;
        return;
    }
    mutex_.lock();
    // The owner is stored only after the mutex is held, so heldByThisThread turns true for no
    // thread but the real holder.
    owner_.store(std::this_thread::get_id());
    holds_ = 1;
}

void ScreenLock::unlock() {
    if (holds_ == 1 && frameHook_) {
        frameHook_();  // may take the lock again; holds_ is still 1 here
    }
    if (--holds_ == 0) {
        owner_.store(std::thread::id());
        mutex_.unlock();
    }
}

int ScreenLock::releaseAll() {
    if (!heldByThisThread()) {
        return 0;
    }
    const int holds = holds_;
    holds_ = 0;
    owner_.store(std::thread::id());
    mutex_.unlock();
    return holds;
}

void ScreenLock::reacquire(int holds) {
    if (holds <= 0) {
        return;
    }
    mutex_.lock();
    owner_.store(std::this_thread::get_id());
    holds_ = holds;
}

}  // namespace quorbel
