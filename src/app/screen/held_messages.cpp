/*
 * Lets reader threads report through MessageBoxes without showing anything themselves. A call made
 * on the thread that built the object goes straight to the wrapped boxes. A call from any other
 * thread is copied into a queue under a mutex, and showHeld later shows the queued messages in
 * order.
 */
#include "app/screen/held_messages.hpp"

namespace quorbel {

namespace {

// A box of the held lines: the boxes take up to five.
void showLines(MessageBoxes& shown, const std::vector<std::string>& l, int wait, bool notice) {
    const auto show = [&](std::initializer_list<std::string_view> lines) {
        notice ? shown.showNotice(lines, wait) : shown.showMessage(lines, wait);
    };
    switch (l.size()) {
        case 0:
            break;
        case 1:
            show({l[0]});
            break;
        case 2:
            show({l[0], l[1]});
            break;
        case 3:
            show({l[0], l[1], l[2]});
            break;
        case 4:
            show({l[0], l[1], l[2], l[3]});
            break;
        // Only the first five lines of a held message are shown.
        default:
            show({l[0], l[1], l[2], l[3], l[4]});
            break;
    }
}

}  // namespace

HeldMessages::HeldMessages(MessageBoxes& shown)
    : shown_(shown), mainThread_(std::this_thread::get_id()) {}

void HeldMessages::showMessage(std::initializer_list<std::string_view> lines, int wait) {
    if (std::this_thread::get_id() == mainThread_) {
        shown_.showMessage(lines, wait);
    } else {
        hold(lines, wait, false);
    }
}

void HeldMessages::showNotice(std::initializer_list<std::string_view> lines, int wait) {
    if (std::this_thread::get_id() == mainThread_) {
        shown_.showNotice(lines, wait);
    } else {
        hold(lines, wait, true);
    }
}

void HeldMessages::hold(std::initializer_list<std::string_view> lines, int wait, bool notice) {
    // The views are copied into strings, because the caller's text need not outlive the call.
    Held held{{lines.begin(), lines.end()}, wait, notice};
    const std::lock_guard guard(lock_);
    held_.push_back(std::move(held));
}

void HeldMessages::showHeld() {
    std::vector<Held> held;
    {
        const std::lock_guard guard(lock_);
        // The queue is swapped out under the lock and shown after the lock is released, so a box
        // waiting for a key never blocks a reader.
        held.swap(held_);
    }
    for (const Held& message : held) {
        showLines(shown_, message.lines, message.wait, message.notice);
    }
}

}  // namespace quorbel
