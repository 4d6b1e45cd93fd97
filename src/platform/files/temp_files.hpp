// Temporary names that nobody else can take first, and removing temporary
// trees without ever following a link out of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::platform {

// The temporary directory: `configured` when set, else $TMP, else $TMPDIR,
// else /tmp.
std::string temporaryDirectory(std::string_view configured);

// An open, newly created file beside `path` (same directory), made with
// O_EXCL; fd -1 and `error` set when it could not be made.
struct TemporaryFile {
    int fd = -1;
    std::string path;
    int error = 0;
};

TemporaryFile createTemporaryBeside(const std::string& path);

// The temporary files of this run that a signal must not leave behind:
// createTemporaryBeside enters each; whoever renames or removes it says so
// with forgetTemporary. The list has a fixed size so that a signal handler
// can walk it; a file that finds no room is simply not cleaned up that way.
void rememberTemporary(const std::string& path);
void forgetTemporary(const std::string& path);

// Ends the writing of a temporary file made by createTemporaryBeside: syncs
// and closes it and renames it to `target`. `error` is what the writing
// gave; after any error the temporary file is removed instead. Either way
// the signal clean-up forgets it. An existing target is replaced, or with
// kRefuse kept (EEXIST). Returns 0 or the first error.
enum class ExistingTarget { kReplace, kRefuse };
[[nodiscard]] int commitTemporary(TemporaryFile& temporary, const std::string& target, int error,
                                  ExistingTarget existing = ExistingTarget::kReplace);

// For a batch run: SIGTERM, SIGINT and SIGHUP end the run's outside
// programs and remove its remembered temporary files and trees
// (cleanUpAfterSignal), then end the program as the signal would have.
void removeTemporariesOnSignals();

// Async-signal-safe, for the handlers of the terminating signals: ends every
// outside program still running (its whole process group), then removes
// every remembered temporary file and every temporary tree not yet settled.
void cleanUpAfterSignal();

// Temporary files beside lists and listings (".QRBL...") that are older than
// this were left by a run that was killed: no save keeps one that long.
inline constexpr long kStaleTemporarySeconds = 3600;

// Removes the regular files named ".QRBL..." in the directory open as
// `directoryFd` last written more than kStaleTemporarySeconds ago. (A copy
// gives its temporary file the source's times just before renaming it; a
// sweep in that instant makes the copy fail, reported, never lose data.)
void removeStaleTemporaries(int directoryFd);
void removeStaleTemporariesIn(const std::string& directory);

// Makes <directory>/QRBLXXXXXX with mkdtemp. Empty on failure. Until
// removeTree removes it or keepTemporaryTree keeps it, a terminating signal
// removes it with everything in it.
std::string makeTemporaryDirectory(const std::string& directory);

// A temporary tree that stays after its operation (files kept for the sysop
// to look at): a signal no longer removes it.
void keepTemporaryTree(const std::string& path);

// Makes <directory>/QRBLXXXXXX<suffix> with mkstemps and closes it. Empty on
// failure.
std::string makeTemporaryFile(const std::string& directory, const std::string& suffix = "");

// Makes <directory>/QRBLXXXXXX with mkstemp and writes `contents` into it,
// checked to the close. The path, or empty with `error` set (nothing is
// left behind then).
[[nodiscard]] std::string writeTemporaryFile(const std::string& directory,
                                             std::string_view contents, int& error);

// The bytes an unprivileged writer may still write on the file system of
// `directory`; nothing when it cannot be asked.
std::optional<std::uint64_t> freeSpaceOf(const std::string& directory);

// Removes a file of this run's own (a temporary file), whatever its mode.
// 0 or the error number. (Not nodiscard: the clean-up after an operation
// has nothing to do about a temporary file it could not remove.)
int removeFile(const std::string& path);

// Removes a tree; links are deleted, never entered. Returns 0 when all of it
// is gone. (Not nodiscard, as removeFile.)
int removeTree(const std::string& path);

}  // namespace quorbel::platform
