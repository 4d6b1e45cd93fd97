// ListedAreas: the areas a listing of the whole board shows, in area order,
// read ahead by a fixed pair of reader threads (with a look at every file of
// their directories) and composed by the listing's own function while the
// caller writes the one before, never more than a few areas ahead of it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "batch/batch_context.hpp"
#include "batch/serial_messages.hpp"
#include "filelist/listed_area.hpp"
#include "search/exclusion_list.hpp"

namespace quorbel::batch {

template <typename Composed>
class ListedAreas {
  public:
    // Makes what the listing keeps of area `index`; runs in a reader thread.
    using Compose = std::function<Composed(std::size_t index, const filelist::ListedArea&)>;

    ListedAreas(BatchContext& context, const search::ExclusionList& exclusions, Compose compose)
        : context_(context),
          compose_(std::move(compose)),
          messages_(context.messages, messageLock_) {
        for (std::size_t index = 0; index < context.areas.size(); ++index) {
            if (!search::isExcluded(exclusions, index, context.areas[index])) {
                listed_.push_back(index);
            }
        }
        slots_.resize(listed_.size());
        for (int i = 0; i < kReaders; ++i) {
            if (context_.jobs.start(
                    ops::JobKind::kReader, [this] { readUntilDone(); }, messages_)) {
                ++readers_;
            }
        }
    }
    // The readers use this object: none may outlive it.
    ~ListedAreas() {
        {
            const std::lock_guard guard(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        context_.jobs.waitFor(ops::JobKind::kReader);
    }
    ListedAreas(const ListedAreas&) = delete;
    ListedAreas& operator=(const ListedAreas&) = delete;

    // What was composed of area `index`, or nothing for an area left out.
    // Areas are taken in ascending order.
    std::optional<Composed> take(std::size_t index) {
        if (taken_ >= listed_.size() || listed_[taken_] != index) {
            return std::nullopt;
        }
        if (readers_ == 0) {
            // No reader thread could start: read here.
            ++taken_;
            return read(index);
        }
        std::unique_lock guard(lock_);
        changed_.wait(guard, [&] { return slots_[taken_].has_value(); });
        Composed area = std::move(*slots_[taken_]);
        slots_[taken_].reset();
        ++taken_;
        guard.unlock();
        changed_.notify_all();
        return area;
    }

  private:
    static constexpr int kReaders = 2;
    static constexpr std::size_t kReadAhead = 8;

    void readUntilDone() {
        std::unique_lock guard(lock_);
        for (;;) {
            changed_.wait(guard, [&] {
                return stopping_ || next_ >= listed_.size() || next_ < taken_ + kReadAhead;
            });
            if (stopping_ || next_ >= listed_.size()) {
                return;
            }
            const std::size_t slot = next_++;
            guard.unlock();
            Composed area = read(listed_[slot]);
            guard.lock();
            slots_[slot] = std::move(area);
            changed_.notify_all();
        }
    }

    Composed read(std::size_t index) {
        filelist::ListedArea area;
        filelist::readListedArea(area, static_cast<std::int32_t>(index), context_.areas,
                                 context_.config, messages_);
        return compose_(index, area);
    }

    BatchContext& context_;
    Compose compose_;
    std::mutex messageLock_;
    SerialMessages messages_;
    // The indexes of the areas listed, and what was composed of them.
    std::vector<std::size_t> listed_;
    std::vector<std::optional<Composed>> slots_;
    int readers_ = 0;
    std::mutex lock_;
    std::condition_variable changed_;
    std::size_t next_ = 0;   // the next slot a reader takes on
    std::size_t taken_ = 0;  // the next slot the caller takes
    bool stopping_ = false;
};

}  // namespace quorbel::batch
