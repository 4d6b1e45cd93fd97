// The window layer's keyboard: keys read with whatever was drawn shown
// first and the screen lock let go of while waiting, and new screen sizes.
#include "ui/window_layer.hpp"

#include <chrono>
#include <utility>

#include "platform/terminal/pc_keys.hpp"
#include "ui/window_record.hpp"

namespace quorbel::ui {

std::optional<platform::KeyEvent> WindowLayer::nextKey(bool wait) {
    {
        // Whatever is pending reaches the screen before the wait, also when
        // the caller holds the lock around the whole dialog.
        Update update(*this);
        flush();
    }
    if (keptKey_) {
        return std::exchange(keptKey_, std::nullopt);
    }
    const int holds = lock_.releaseAll();
    std::optional<platform::KeyEvent> key = screen_.nextKey(wait);
    lock_.reacquire(holds);
    if (key && key->isExtended(platform::kScanResize)) {
        takeScreenSize();
        resizeNotice_ = true;
    }
    return key;
}

std::optional<platform::KeyEvent> WindowLayer::keyWithin(int milliseconds,
                                                         platform::Sleeper& sleeper) {
    present();
    if (std::this_thread::get_id() != keyThread_) {
        sleeper.sleepMs(milliseconds);
        return std::nullopt;
    }
    if (keptKey_) {
        return std::exchange(keptKey_, std::nullopt);
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int left = milliseconds;
    for (;;) {
        const int holds = lock_.releaseAll();
        std::optional<platform::KeyEvent> key = screen_.keyWithin(left, sleeper);
        lock_.reacquire(holds);
        if (!key || !key->isExtended(platform::kScanResize)) {
            return key;
        }
        takeScreenSize();
        resizeNotice_ = true;
        present();
        left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now())
                                    .count());
        if (left <= 0) {
            return std::nullopt;
        }
    }
}

void WindowLayer::discardTypeAhead() {
    present();
    if (std::this_thread::get_id() != keyThread_) {
        return;
    }
    Update update(*this);
    screen_.discardTypeAhead();
    pendingScan_ = -1;
    keptKey_.reset();
}

void WindowLayer::putKeyBack(platform::KeyEvent key) {
    if (!screen_.putKeyBack(key)) {
        keptKey_ = key;
    }
}

bool WindowLayer::takeResizeNotice() {
    Update update(*this);
    return std::exchange(resizeNotice_, false);
}

int WindowLayer::readKey(bool, bool wait, bool) {
    if (pendingScan_ >= 0) {
        return std::exchange(pendingScan_, -1);
    }
    std::optional<platform::KeyEvent> key = nextKey(wait);
    // The PC keyboard's codes have no mouse and no characters beyond code
    // page 437: those are passed over.
    while (key &&
           (key->isExtended(platform::kScanMouse) || key->isExtended(platform::kScanTyped))) {
        key = nextKey(wait);
    }
    if (!key) {
        return -1;
    }
    if (key->extended) {
        pendingScan_ = key->code;
        return 0;
    }
    return key->code;
}

}  // namespace quorbel::ui
