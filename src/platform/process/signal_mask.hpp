// Keeping the asynchronous signals (SIGINT, SIGTERM, SIGHUP, SIGWINCH ...)
// for the main thread: a thread started while an AsyncSignalsBlocked is
// alive inherits the blocked mask, so the main thread's handlers (giving the
// terminal back, removing temporary files) always run where they expect.
#pragma once

#include <memory>

namespace quorbel::platform {

class AsyncSignalsBlocked {
  public:
    AsyncSignalsBlocked();
    ~AsyncSignalsBlocked();
    AsyncSignalsBlocked(const AsyncSignalsBlocked&) = delete;
    AsyncSignalsBlocked& operator=(const AsyncSignalsBlocked&) = delete;

  private:
    struct Saved;
    std::unique_ptr<Saved> previous_;
};

}  // namespace quorbel::platform
