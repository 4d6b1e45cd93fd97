// Lowering the calling thread to idle-time priority, for background work
// that must not slow the sysop down. Programs it starts inherit it.
#pragma once

namespace quorbel::platform {

// SCHED_IDLE where allowed, else nice 19. Returns false when neither worked.
[[nodiscard]] bool lowerThreadToIdle();

}  // namespace quorbel::platform
