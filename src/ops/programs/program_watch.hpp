// While the main thread waits for an outside program (a tester, a lister,
// an extraction, the scanner), the sysop sees what runs ("Testing
// PACKED.ARJ ...") and may end it early with Esc. ProgramWatch is that seam:
// the main screen shows a box (OperationDialogs::programWatch); a batch run
// has none.
#pragma once

#include <string_view>

namespace quorbel::ops {

class ProgramWatch {
  public:
    virtual ~ProgramWatch() = default;
    // The program starts: `doing` says what it does ("Testing PACKED.ARJ").
    virtual void begin(std::string_view doing) = 0;
    // Asked every few milliseconds while it runs: true ends it.
    virtual bool stopAsked() = 0;
    // It has ended.
    virtual void end() = 0;
    // Whether Esc was pressed since the watch was made: the operation then
    // goes no further than the program that was stopped.
    virtual bool stoppedByTheSysop() const = 0;
};

}  // namespace quorbel::ops
