#include "platform/process/thread_priority.hpp"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorbel::platform {

bool lowerThreadToIdle() {
    sched_param parameters{};
    if (::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &parameters) == 0) {
        return true;
    }
    // On Linux a thread's nice value is its own: set it by thread id.
    const auto threadId = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, threadId, 19) == 0;
}

}  // namespace quorbel::platform
