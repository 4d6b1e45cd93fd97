// The background-jobs owner: counts by kind, signals kept for the main
// thread, and at the end a wait for re-archive jobs but never for viewers.
#include "ops/programs/background_jobs.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "support/recording_messages.hpp"

namespace quorbel::ops {
namespace {

// Reads the calling thread's signal mask without changing it: SIG_BLOCK with a null set only
// fetches the current mask into `mask`. The result is true when the signal is a member of that
// mask.
bool blockedHere(int signalNumber) {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signalNumber) == 1;
}

// Two re-archive jobs are held on a shared future that nothing has released yet, and one macro job
// returns at once. So the re-archive count stays at 2 until the waiting callback releases them,
// and no viewer was ever started.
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

    // `polls` counts calls of the callback that waitFor makes while it waits. The re-archive jobs
    // are released only on the second call, so waitFor must call it at least twice before those
    // jobs can end, which the check below confirms.
    int polls = 0;
    // The macro job's body is empty, so this wait ends once that single job has finished and its
    // count has dropped back to 0.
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

// runAlongside starts 4 threads of kind kReader on the same work and returns only after they end.
// Items 0 to 399 are handed out through a shared atomic counter, so each item goes to exactly one
// thread.
TEST(BackgroundJobs, WorkRunAlongsideEndsInEveryThreadBeforeTheCallReturns) {
    testing::RecordingMessages messages;
    BackgroundJobs jobs;
    std::atomic<int> next{0};
    std::atomic<int> threadsThatWorked{0};
    std::vector<int> doneBy(400, 0);
    const auto work = [&] {
        bool worked = false;
        // `next++` on the atomic is an atomic fetch-and-add, so no two threads get the same item.
        // A thread leaves the loop as soon as it draws a value of 400 or more.
        for (int item; (item = next++) < 400;) {
            doneBy[static_cast<std::size_t>(item)] += 1;
            worked = true;
            // Yielding lets the other threads take turns. Even so, one thread may take every item,
            // which is why at least 1 worker, not 4, is expected.
            std::this_thread::yield();
        }
        threadsThatWorked += worked ? 1 : 0;
    };
    jobs.runAlongside(JobKind::kReader, 4, work, messages);
    EXPECT_EQ(jobs.running(JobKind::kReader), 0);
    // A count of exactly 400 ones shows that no item was skipped or done twice; a race on `next`
    // would leave a 0 or a 2 somewhere.
    EXPECT_EQ(std::count(doneBy.begin(), doneBy.end(), 1), 400) << "each item done once";
    EXPECT_GE(threadsThatWorked.load(), 1);
    EXPECT_TRUE(messages.messages.empty());
}

// The job reports its own thread's mask through a promise. The asynchronous signals must be
// blocked there, while SIGSEGV, which is delivered to the faulting thread, stays unblocked.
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
    // Checked after the job has ended: blocking inside the job's thread must not have changed the
    // mask of the thread that started it.
    EXPECT_FALSE(blockedHere(SIGTERM)) << "the starting thread keeps its own mask";
}

// The owner lives only inside the inner braces, so its end comes at the closing brace. The
// re-archive job sleeps 20 ms, so an end that did not wait would leave rearchiveDone false. The
// viewer stays blocked until after the scope, so viewerDone must still be false.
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
    // The viewer thread still writes viewerDone through a reference to this test's local. Spinning
    // until it has done so keeps that local alive for the write.
    while (!viewerDone) {
        std::this_thread::yield();
    }
}

}  // namespace
}  // namespace quorbel::ops
