/*
 * Blocks every signal except the synchronous fault signals on the constructing thread, keeping the
 * previous mask in a heap-held Saved.
 */
#include "platform/process/signal_mask.hpp"

#include <pthread.h>
#include <signal.h>

namespace quorbel::platform {

struct AsyncSignalsBlocked::Saved {
    sigset_t mask;
};

AsyncSignalsBlocked::AsyncSignalsBlocked() : previous_(std::make_unique<Saved>()) {
    sigset_t all;
    sigfillset(&all);
    // Faults belong to the thread that made them.
    for (const int synchronous : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) {
        sigdelset(&all, synchronous);
    }
    // The old mask is saved here so that the destructor can restore it exactly.
    pthread_sigmask(SIG_BLOCK, &all, &previous_->mask);
}

AsyncSignalsBlocked::~AsyncSignalsBlocked() {
    pthread_sigmask(SIG_SETMASK, &previous_->mask, nullptr);
}

}  // namespace quorbel::platform
