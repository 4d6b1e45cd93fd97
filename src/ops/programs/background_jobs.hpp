// The owner of every thread the program starts beside the main thread:
// viewers, macros, re-archive jobs, the batch modes' readers and the
// carrying of late upload lines. It starts them with the asynchronous
// signals blocked (the main thread handles those), counts how many of each
// kind run, and says when a thread could not be started. At the end the
// program waits for re-archive jobs (their lists and files are half changed
// until they finish), for macros (the sysop's own commands, which run to
// their end) and for late lines (they would be lost), never for viewers,
// whose programs go on by themselves.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/message_boxes.hpp"

namespace quorbel::ops {

// kLateLines: carrying the lines a BBS writes on into a files.bbs a save
// replaced (see filelist/late_lines.hpp).
enum class JobKind { kViewer, kMacro, kRearchive, kReader, kLateLines };

class BackgroundJobs {
  public:
    BackgroundJobs();
    // Waits for re-archive jobs, macros, readers and the carrying of late
    // lines; viewers are left to run out by themselves.
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Runs `work` in a thread of its own. False, with a message through
    // `messages`, when no thread could be started; the work is then not done.
    bool start(JobKind kind, std::function<void()> work, MessageBoxes& messages);

    int running(JobKind kind) const;

    // Runs `work` in `threads` threads at once, the calling one among them,
    // and returns when every one has ended; the work shares out what there
    // is to do by itself. Fewer threads run when no more could start.
    void runAlongside(JobKind kind, int threads, const std::function<void()>& work,
                      MessageBoxes& messages);

    // Waits until no job of the kind runs; `whileWaiting`, when given, is
    // called every `pollMs` milliseconds meanwhile (the waiting window's
    // spinner).
    void waitFor(JobKind kind, const std::function<void()>& whileWaiting = {}, int pollMs = 250);

  private:
    // Shared with the threads, so a thread that outlives its owner (a viewer
    // at exit) still has somewhere to count itself out.
    struct Counts {
        mutable std::mutex lock;
        std::condition_variable changed;
        std::array<int, 5> running{};
    };

    std::shared_ptr<Counts> counts_;
};

}  // namespace quorbel::ops
