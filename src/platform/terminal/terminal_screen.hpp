// The terminal backend: the program's screen on the sysop's terminal. It
// takes the terminal over (alternate screen, raw keys, no echo), shows the
// window layer's cells through the renderer, decodes keys, and gives the
// terminal back exactly as it was: at the end of the run, and also when the
// program is ended by SIGTERM, SIGHUP, SIGINT or a failed assertion.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal/screen.hpp"

namespace quorbel::platform {

class TerminalScreen final : public Screen {
  public:
    // Reads the terminal's description (TERM) and size without changing
    // anything on it; nothing, with the reason in `error`, when standard
    // input and output are not a usable terminal.
    static std::unique_ptr<TerminalScreen> open(std::string& error);

    ~TerminalScreen() override;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Takes the terminal over. False when its modes cannot be set.
    [[nodiscard]] bool start();
    // Gives the terminal back; also done by the destructor.
    void stop();

    int columns() const override;
    int rows() const override;
    void show(const CellGrid& grid, const CursorState& cursor) override;
    std::optional<KeyEvent> nextKey(bool wait) override;
    std::optional<KeyEvent> keyWithin(int milliseconds, Sleeper& sleeper) override;
    void discardTypeAhead() override;
    void suspend() override;
    void resume() override;
    bool showsUtf8() const override;

  private:
    struct State;
    explicit TerminalScreen(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace quorbel::platform
