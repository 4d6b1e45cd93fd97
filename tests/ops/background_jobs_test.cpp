// The background-jobs owner: counts by kind, signals kept for the main
// thread, and at the end a wait for re-archive jobs but never for viewers.
#include "ops/background_jobs.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <future>
#include <thread>

#include "support/recording_messages.hpp"

namespace quorbel::ops {
namespace {

bool blockedHere(int signalNumber) {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signalNumber) == 1;
}

TEST(BackgroundJobs, CountsEachKindUntilItsJobsEnd) {
    testing::RecordingMessages messages;
    BackgroundJobs jobs;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(jobs.start(
        JobKind::kRearchive, [released] { released.wait(); }, messages));
    ASSERT_TRUE(jobs.start(
        JobKind::kRearchive, [released] { released.wait(); }, messages));
    ASSERT_TRUE(jobs.start(
        JobKind::kMacro, [] {}, messages));
    EXPECT_EQ(jobs.running(JobKind::kRearchive), 2);
    EXPECT_EQ(jobs.running(JobKind::kViewer), 0);

    int polls = 0;
    jobs.waitFor(JobKind::kMacro);
    EXPECT_EQ(jobs.running(JobKind::kMacro), 0);
    jobs.waitFor(
        JobKind::kRearchive,
        [&] {
            if (++polls == 2) {
                release.set_value();  // the second look of the waiting window
            }
        },
        1);
    EXPECT_GE(polls, 2);
    EXPECT_EQ(jobs.running(JobKind::kRearchive), 0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST(BackgroundJobs, JobsLeaveTheTerminatingSignalsToTheMainThread) {
    testing::RecordingMessages messages;
    BackgroundJobs jobs;
    std::promise<bool> seen;
    auto blocked = seen.get_future();
    jobs.start(
        JobKind::kReader,
        [&seen] {
            seen.set_value(blockedHere(SIGINT) && blockedHere(SIGTERM) && blockedHere(SIGHUP) &&
                           blockedHere(SIGWINCH) && !blockedHere(SIGSEGV));
        },
        messages);
    EXPECT_TRUE(blocked.get()) << "the job's thread must block the asynchronous signals";
    jobs.waitFor(JobKind::kReader);
    EXPECT_FALSE(blockedHere(SIGTERM)) << "the starting thread keeps its own mask";
}

TEST(BackgroundJobs, TheEndWaitsForReArchivingButNotForViewers) {
    testing::RecordingMessages messages;
    std::promise<void> releaseViewer;
    std::shared_future<void> viewerReleased = releaseViewer.get_future().share();
    std::atomic<bool> viewerDone{false};
    std::atomic<bool> rearchiveDone{false};
    {
        BackgroundJobs jobs;
        jobs.start(
            JobKind::kViewer,
            [viewerReleased, &viewerDone] {
                viewerReleased.wait();
                viewerDone = true;
            },
            messages);
        jobs.start(
            JobKind::kRearchive,
            [&rearchiveDone] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                rearchiveDone = true;
            },
            messages);
    }
    EXPECT_TRUE(rearchiveDone) << "the owner's end waited for the re-archive job";
    EXPECT_FALSE(viewerDone) << "the owner's end did not wait for the viewer";
    releaseViewer.set_value();
    while (!viewerDone) {
        std::this_thread::yield();
    }
}

}  // namespace
}  // namespace quorbel::ops
