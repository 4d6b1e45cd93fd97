/*
 * Each replaced list is handed to a BackgroundJobs thread of kind kLateLines. Messages are passed
 * through OneAtATime so that threads do not interleave them, and the destructor waits for every
 * job.
 */
#include "ops/programs/late_line_jobs.hpp"

#include <utility>

namespace quorbel::ops {

LateLineJobs::LateLineJobs(BackgroundJobs& jobs, MessageBoxes& messages, int boundMs)
    : jobs_(jobs), messages_(messages), boundMs_(boundMs) {}

LateLineJobs::~LateLineJobs() {
    waitAll();
}

void LateLineJobs::carry(std::shared_ptr<platform::ReplacedList> replaced, std::string areaName) {
    // The job captures `this`, so the object must outlive it; the destructor's waitAll ensures
    // that. `replaced` is shared, which keeps the list alive inside the job.
    auto work = [this, replaced, areaName] {
        filelist::carryLateLines(*replaced, areaName, boundMs_, messages_);
    };
    if (!jobs_.start(JobKind::kLateLines, work, messages_)) {
        work();  // no thread: carried here, as nothing may be dropped
    }
}

void LateLineJobs::waitAll(const std::function<void()>& whileWaiting) {
    jobs_.waitFor(JobKind::kLateLines, whileWaiting);
}

}  // namespace quorbel::ops
