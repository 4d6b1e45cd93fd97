// The message boxes on screen: centred boxes of one to four lines that stay
// for a time or until a key, built on the window layer. A line wider than
// the screen is wrapped (see message_lines.hpp), so a box grows down, never
// past the screen's edges. Callers see only the MessageBoxes interface, so
// the same code tells the sysop in a box here and on standard error in a
// batch run.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/message_boxes.hpp"
#include "platform/process/clock.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

// The interior rectangle of a box for `lineCount` rows, the longest
// `longest` characters long, on a screen of the given size.
struct BoxRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const BoxRect&) const = default;
};
BoxRect messageBoxRect(WindowSize screen, int lineCount, int longest);

class WindowMessages final : public MessageBoxes {
  public:
    WindowMessages(WindowLayer& layer, platform::Sleeper& sleeper)
        : layer_(layer), sleeper_(sleeper) {}

    // wait: milliseconds, kNoPause, or kUntilKey (one whole key).
    void showMessage(std::initializer_list<std::string_view> lines, int wait) override;
    std::string askFileName(std::string_view current) override;

  private:
    WindowLayer& layer_;
    platform::Sleeper& sleeper_;
};

}  // namespace quorbel::ui
