// While the main thread waits for an outside program (a tester, a lister,
// an extraction, the scanner), the sysop sees what runs ("Testing
// PACKED.ARJ ...") and may end it early with Esc. ProgramWatch is that seam;
// a batch run has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/modal_box.hpp"
#include "ui/window_layer.hpp"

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

// The watch on the screen: a box with "<doing> ..." and "Esc stops it" for
// as long as the program runs. Keys other than Esc typed meanwhile are
// dropped: they were meant for nothing on the screen.
class ScreenProgramWatch final : public ProgramWatch {
  public:
    explicit ScreenProgramWatch(ui::WindowLayer& layer) : layer_(layer) {}
    void begin(std::string_view doing) override;
    bool stopAsked() override;
    void end() override;
    bool stoppedByTheSysop() const override { return stopped_; }

  private:
    ui::WindowLayer& layer_;
    std::optional<ui::ModalBox> box_;
    bool stopped_ = false;
};

}  // namespace quorbel::ops
