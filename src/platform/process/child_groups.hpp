// The process groups of the outside programs this run is waiting for, so
// that a terminating signal can end them all (archivers and scanners run in
// groups of their own and would not get a signal meant for us). The table is
// fixed in size so that a signal handler can walk it.
#pragma once

namespace quorbel::platform {

// Enters a running program's group (its leader's pid); a group that finds no
// room is simply not ended that way.
void rememberChildGroup(int group);

// Leaves it out again once the program has ended and was waited for.
void forgetChildGroup(int group);

// Async-signal-safe: sends SIGKILL to every remembered group and waits, at
// most about two seconds, until none of them has a member left, so that
// nothing writes into a temporary tree that is about to be removed.
void endChildGroupsNow();

}  // namespace quorbel::platform
