// Starting outside programs without a shell: waited for (with a time limit
// that ends the program's whole process group), with output read through a
// pipe, or detached so that they outlive this program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorbel::platform {

// How a started program's standard streams are connected.
enum class Console {
    kOwn,       // stdin, stdout and stderr on /dev/null: nothing reaches the screen
    kTerminal,  // inherits the terminal (the external editor)
};

// At most how much a program (an extraction) may write: it is ended when the
// file system of `directory` has lost `mostBytes` of its free space since
// the start, or seven eighths of it when that is less, so that a bomb is
// stopped before the disk is full. No single file it writes may grow beyond
// that either. An empty directory: no bound.
struct WriteBound {
    std::string directory;
    std::uint64_t mostBytes = 0;
};

struct ProgramStart {
    std::vector<std::string> arguments;  // arguments[0] is looked up in PATH
    std::string workingDirectory;        // set in the child; empty keeps ours
    Console console = Console::kOwn;
    int timeoutSeconds = 0;  // 0: no limit
    // Asked every few milliseconds while the program runs; true ends it (the
    // sysop pressed Esc). Called on the waiting thread.
    std::function<bool()> stopRequested;
    WriteBound writeBound;
};

// The exit code for a program that cannot be started.
inline constexpr int kCannotStart = 2;

struct ProgramResult {
    int exitCode = kCannotStart;
    bool started = false;
    bool timedOut = false;         // ended after its time limit
    bool stopped = false;          // ended because stopRequested said so
    bool overLimit = false;        // ended at its write bound
    int seconds = 0;               // how long it ran, in whole seconds
    std::uint64_t writeLimit = 0;  // the bound that applied, in bytes
    // Ended by us before it finished: it gave no verdict at all.
    bool cutShort() const { return timedOut || stopped || overLimit; }
    bool succeeded() const { return started && !cutShort() && exitCode == 0; }
};

// Starts the program and waits for it.
ProgramResult runProgram(const ProgramStart& start);

// How much of a program's output is kept: far more than any listing needs (the
// contents window shows 400 lines); the rest is read and dropped, so a program
// that prints for ever cannot fill memory.
inline constexpr std::size_t kOutputCap = 4u << 20;

// Starts the program with its standard output on a pipe and its error output
// on /dev/null, and collects what it writes (up to kOutputCap) until it ends
// or its time limit passes, however much it prints.
ProgramResult runCapturingOutput(const ProgramStart& start, std::string& output);

// Starts the program in a session of its own with its streams on /dev/null
// and does not wait for it. Returns false when it could not be started.
[[nodiscard]] bool startDetached(const ProgramStart& start);

}  // namespace quorbel::platform
