/*
 * Counts running threads per kind in a block shared with the threads. start raises the count
 * before the thread exists; the thread lowers it and notifies when its work returns. So waitFor
 * sees every job from the moment start is called.
 */
#include "ops/programs/background_jobs.hpp"

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/process/signal_mask.hpp"

namespace quorbel::ops {

namespace {

std::size_t slot(JobKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

BackgroundJobs::BackgroundJobs() : counts_(std::make_shared<Counts>()) {}

BackgroundJobs::~BackgroundJobs() {
    waitFor(JobKind::kRearchive);
    waitFor(JobKind::kMacro);
    waitFor(JobKind::kReader);
    waitFor(JobKind::kLateLines);
}

bool BackgroundJobs::start(JobKind kind, std::function<void()> work, MessageBoxes& messages) {
    {
        const std::lock_guard guard(counts_->lock);
        // The count is raised first, so a waitFor right after start cannot see zero before the
        // thread runs. It is lowered again below if no thread starts.
        ++counts_->running[slot(kind)];
    }
    auto body = [counts = counts_, kind, work = std::move(work)]() mutable {
        work();
        work = nullptr;  // what it holds goes before anyone learns it ended
        const std::lock_guard guard(counts->lock);
        --counts->running[slot(kind)];
        counts->changed.notify_all();
    };
    try {
        // A new thread takes its signal mask from the thread that creates it, so the mask is
        // blocked around the creation.
        const platform::AsyncSignalsBlocked inheritedByTheThread;
        std::thread(std::move(body)).detach();
    } catch (const std::system_error& failure) {
        {
            const std::lock_guard guard(counts_->lock);
            --counts_->running[slot(kind)];
        }
        messages.messageBox2("Could not start a background job", failure.what());
        return false;
    }
    return true;
}

int BackgroundJobs::running(JobKind kind) const {
    const std::lock_guard guard(counts_->lock);
    return counts_->running[slot(kind)];
}

void BackgroundJobs::runAlongside(JobKind kind, int threads, const std::function<void()>& work,
                                  MessageBoxes& messages) {
    // The caller is one of the threads: 4 threads means 3 are started. With 1 or fewer, none is
    // started. waitFor then waits for every job of this kind, not only these.
    for (int i = 1; i < threads; ++i) {
        start(kind, work, messages);
    }
    work();
    waitFor(kind);
}

void BackgroundJobs::waitFor(JobKind kind, const std::function<void()>& whileWaiting, int pollMs) {
    std::unique_lock guard(counts_->lock);
    const auto done = [&] { return counts_->running[slot(kind)] == 0; };
    if (!whileWaiting) {
        counts_->changed.wait(guard, done);
        return;
    }
    while (!done()) {
        // The lock is dropped around the callback so threads can count themselves out meanwhile.
        guard.unlock();
        whileWaiting();
        guard.lock();
        counts_->changed.wait_for(guard, std::chrono::milliseconds(pollMs), done);
    }
}

}  // namespace quorbel::ops
