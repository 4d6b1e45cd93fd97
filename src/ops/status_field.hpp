// The menu bar's status field as background threads write to it. A viewer
// thread may outlive the screen (the program never waits for viewers at
// the end): once the field is detached, writes do nothing. The cells go
// through a StatusSink, which the main screen implements on its menu bar.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>

#include "core/screen_lock.hpp"

namespace quorbel::ops {

// Where the field's cells go: one row of the screen.
class StatusSink {
  public:
    virtual ~StatusSink() = default;
    // Writes text at a column of the row.
    virtual void putText(int column, std::string_view text) = 0;
    // Gives `count` cells from the column the field's resting colour.
    virtual void paintResting(int column, int count) = 0;
    // The lock that makes what is drawn under one hold one frame.
    virtual ScreenLock& screenLock() = 0;
};

class StatusField {
  public:
    explicit StatusField(StatusSink& sink);

    // Writes text at a column of the bar's row, under the screen lock, as
    // one frame. A longer text written at that column before is blanked out
    // beyond the new one.
    void write(int column, std::string_view text);

    // Ends a thread's progress: blanks `blanks` cells from the column and
    // gives `cells` cells the resting colour, each widened to cover every text
    // written from a column of that span, so that no letter stays behind.
    void clear(int column, int blanks, int cells);

    // From now on writes do nothing; waits for one under way.
    void detach();

    // Writes go to this sink from now on: the screen was laid out again
    // with a new menu bar. The old sink is not used once this returns; a
    // detached field stays detached.
    void rebind(StatusSink& sink);

  private:
    std::mutex mutex_;
    StatusSink* sink_;
    std::map<int, int> writtenEnds_;  // by the column written at: the end
};

}  // namespace quorbel::ops
