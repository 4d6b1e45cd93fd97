/*
 * Checks that lowerThreadToIdle, run on a worker thread, lowers only that thread while the main
 * thread keeps its scheduling class.
 */
#include "platform/process/thread_priority.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <thread>

namespace quorbel::platform {
namespace {

TEST(ThreadPriority, LowersOnlyTheCallingThread) {
    int policy = -1;
    int nice = 0;
    std::thread worker([&] {
        ASSERT_TRUE(lowerThreadToIdle());
        sched_param parameters{};
        pthread_getschedparam(pthread_self(), &policy, &parameters);
        nice = getpriority(PRIO_PROCESS, 0);
    });
    worker.join();
    // Either outcome passes: the SCHED_IDLE policy, or nice 19 as read by
    // getpriority(PRIO_PROCESS, 0), which on Linux reports the calling thread.
    EXPECT_TRUE(policy == SCHED_IDLE || nice == 19);
    int mainPolicy = -1;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &mainPolicy, &parameters);
    EXPECT_NE(mainPolicy, SCHED_IDLE) << "the main thread keeps its class";
}

}  // namespace
}  // namespace quorbel::platform
