// MessageBoxes: how any layer tells the sysop something or asks a short
// question without knowing whether a screen is up. The window layer shows
// centred boxes; a batch run prints the lines to standard error.
#pragma once

#include <atomic>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace quorbel {

// How long a box stays: a time in milliseconds, no pause, or until a key.
inline constexpr int kUntilKey = -1;
inline constexpr int kNoPause = 0;
inline constexpr int kMessageMs = 2000;

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;

    // Shows one to four lines in a box for `wait` (kUntilKey, kNoPause or ms).
    virtual void showMessage(std::initializer_list<std::string_view> lines, int wait) = 0;

    // Like showMessage, for what is worth telling but is no failure (an area
    // that has no list yet): a batch run does not count it.
    virtual void showNotice(std::initializer_list<std::string_view> lines, int wait) {
        showMessage(lines, wait);
    }

    // Asks for a file name of at most 12 characters, starting from `current`;
    // empty when the sysop gave up.
    virtual std::string askFileName(std::string_view current) = 0;

    void messageBox1(std::string_view line) { showMessage({line}, kMessageMs); }
    // wait > 0: that long; otherwise until a key.
    void messageBox1Wait(std::string_view line, int wait) {
        showMessage({line}, wait > 0 ? wait : kUntilKey);
    }
    void messageBox2(std::string_view line1, std::string_view line2) {
        showMessage({line1, line2}, kMessageMs);
    }
    // wait -1: until a key; otherwise that long (0: no pause).
    void messageBox2Wait(std::string_view line1, std::string_view line2, int wait) {
        showMessage({line1, line2}, wait);
    }
    void messageBox3(std::string_view line1, std::string_view line2, std::string_view line3) {
        showMessage({line1, line2, line3}, kMessageMs);
    }
    void messageBox4(std::string_view line1, std::string_view line2, std::string_view line3,
                     std::string_view line4) {
        showMessage({line1, line2, line3, line4}, kMessageMs);
    }
    void messageBox4Wait(std::string_view line1, std::string_view line2, std::string_view line3,
                         std::string_view line4, int wait) {
        showMessage({line1, line2, line3, line4}, wait);
    }
};

// The batch form: every message's lines go to a stream (standard error),
// without a pause, each byte shown as the screen shows it (no control byte
// reaches the terminal or the mail of a cron run); questions get no answer. A batch run reports
// only what went wrong, so the count of messages tells whether the run failed.
class StreamMessages final : public MessageBoxes {
  public:
    explicit StreamMessages(std::ostream& out) : out_(out) {}
    void showMessage(std::initializer_list<std::string_view> lines, int wait) override;
    void showNotice(std::initializer_list<std::string_view> lines, int wait) override;
    std::string askFileName(std::string_view current) override;

    // Messages shown, notices not counted.
    int shownCount() const { return shown_.load(); }

  private:
    std::ostream& out_;
    // Listings read areas on two threads; their messages are counted too.
    std::atomic<int> shown_{0};
};

}  // namespace quorbel
