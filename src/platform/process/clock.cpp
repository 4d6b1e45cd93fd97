/*
 * Blocks the calling thread for at least the given number of milliseconds.
 */
#include "platform/process/clock.hpp"

#include <chrono>
#include <thread>

namespace quorbel::platform {

void SystemSleeper::sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace quorbel::platform
