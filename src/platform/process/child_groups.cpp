/*
 * Keeps a fixed table of child process-group ids in atomics, where 0 marks a free slot. Ordinary
 * code enters and leaves groups with compare-and-swap, and a signal handler reads the table
 * without locks. endChildGroupsNow kills each entered group and polls until every one is reaped or
 * gone.
 */
#include "platform/process/child_groups.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace quorbel::platform {

namespace {

constexpr std::size_t kGroupSlots = 256;
constexpr int kWaitSteps = 200;  // of 10 ms each
constexpr long kStepNanoseconds = 10'000'000;

std::array<std::atomic<int>, kGroupSlots>& groupSlots() {
    // Program-wide by nature: a signal handler can reach nothing else.
    static std::array<std::atomic<int>, kGroupSlots> slots{};
    return slots;
}

bool anyGroupAlive() {
    bool alive = false;
    for (std::atomic<int>& slot : groupSlots()) {
        const int group = slot.load();
        if (group <= 0) {
            continue;
        }
        // The leader is our child: reap it, or a zombie would count as alive.
        ::waitpid(group, nullptr, WNOHANG);
        // Any answer but ESRCH, such as EPERM, counts as alive.
        if (::kill(-group, 0) == 0 || errno != ESRCH) {
            alive = true;
        }
    }
    return alive;
}

}  // namespace

// Only the first free slot is taken; forgetChildGroup clears just one slot holding the id.
void rememberChildGroup(int group) {
    for (std::atomic<int>& slot : groupSlots()) {
        int expected = 0;
        if (slot.compare_exchange_strong(expected, group)) {
            return;
        }
    }
}

void forgetChildGroup(int group) {
    for (std::atomic<int>& slot : groupSlots()) {
        int expected = group;
        if (slot.compare_exchange_strong(expected, 0)) {
            return;
        }
    }
}

void endChildGroupsNow() {
    bool any = false;
    for (std::atomic<int>& slot : groupSlots()) {
        if (const int group = slot.load(); group > 0) {
            ::kill(-group, SIGKILL);
            any = true;
        }
    }
    // Waits at most 200 steps of 10 ms, about two seconds, and not at all when no slot held a
    // group; the slots stay filled afterwards.
    for (int step = 0; any && step < kWaitSteps && anyGroupAlive(); ++step) {
        const timespec pause{0, kStepNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace quorbel::platform
