// The threads that carry the lines a BBS writes on into a files.bbs a save
// replaced: one per replaced file that is still held open, so that neither
// the keys nor the next area wait for the BBS. The end of the run waits for
// them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/message_boxes.hpp"
#include "filelist/merge/late_lines.hpp"
#include "ops/programs/background_jobs.hpp"

namespace quorbel::ops {

class LateLineJobs final : public filelist::LateLineCarrier {
  public:
    // `messages` must take messages from any thread and outlive every job
    // (waitAll before it goes); `boundMs` is how long one file is followed.
    LateLineJobs(BackgroundJobs& jobs, MessageBoxes& messages, int boundMs);
    // Waits for what is still carried.
    ~LateLineJobs() override;
    LateLineJobs(const LateLineJobs&) = delete;
    LateLineJobs& operator=(const LateLineJobs&) = delete;

    void carry(std::shared_ptr<platform::ReplacedList> replaced, std::string areaName) override;

    int running() const { return jobs_.running(JobKind::kLateLines); }

    // Waits until every file is carried (or given up on and reported);
    // `whileWaiting` as in BackgroundJobs::waitFor.
    void waitAll(const std::function<void()>& whileWaiting = {});

  private:
    // One message at a time, whole, whichever thread tells it.
    class OneAtATime final : public MessageBoxes {
      public:
        explicit OneAtATime(MessageBoxes& messages) : messages_(messages) {}
        void showMessage(std::initializer_list<std::string_view> lines, int wait) override {
            const std::lock_guard held(lock_);
            messages_.showMessage(lines, wait);
        }
        std::string askFileName(std::string_view) override { return {}; }

      private:
        MessageBoxes& messages_;
        std::mutex lock_;
    };

    BackgroundJobs& jobs_;
    OneAtATime messages_;
    int boundMs_;
};

}  // namespace quorbel::ops
