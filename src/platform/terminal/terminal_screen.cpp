#include "platform/terminal/terminal_screen.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/files/temp_files.hpp"
#include "platform/process/environment.hpp"
#include "platform/terminal/byte_source.hpp"
#include "platform/terminal/click_counter.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "platform/terminal/terminal_renderer.hpp"
#include "platform/terminal/terminfo.hpp"

namespace quorbel::platform {

namespace {

// What a signal handler needs to give the terminal back. A handler can only
// reach what lies in static storage, so this one record is the exception to
// keeping state in objects; it is filled before the terminal is taken over
// and emptied when it is given back.
struct RestoreRecord {
    std::atomic<bool> active{false};
    std::array<char, 512> bytes{};
    std::size_t length = 0;
    struct termios modes {};
    bool haveModes = false;
};
RestoreRecord gRestore;
volatile sig_atomic_t gResized = 0;

constexpr std::array<int, 5> kFatalSignals = {SIGTERM, SIGHUP, SIGINT, SIGABRT, SIGQUIT};

// The byte Ctrl-Z sends: with the terminal's signal keys off, the program
// stops itself on it.
constexpr int kCtrlZ = 0x1A;

void writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Async-signal-safe: only write and tcsetattr.
void restoreTerminalNow() {
    if (!gRestore.active.exchange(false)) {
        return;
    }
    writeAll(STDOUT_FILENO, gRestore.bytes.data(), gRestore.length);
    if (gRestore.haveModes) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.modes);
    }
}

void onFatalSignal(int signalNumber) {
    restoreTerminalNow();
    // No outside program or temporary tree of ours outlives us.
    cleanUpAfterSignal();
    // The handler was installed to run once: the signal's own action (end
    // the program) follows.
    ::raise(signalNumber);
}

void onResize(int) {
    gResized = 1;
}

bool querySize(int& columns, int& rows) {
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
        return true;
    }
    return false;
}

// The keyboard: the bytes of standard input, waited for with poll.
class TerminalByteSource final : public ByteSource {
  public:
    // A resize is reported where a key is waited for, never inside a key's
    // sequence (those reads have a timeout).
    int nextByte(int timeoutMs) override {
        if (at_ < length_) {
            return static_cast<unsigned char>(buffer_[at_++]);
        }
        for (;;) {
            if (gResized != 0 && timeoutMs <= 0) {
                return kResized;
            }
            struct pollfd input {
                STDIN_FILENO, POLLIN, 0
            };
            const int ready = ::poll(&input, 1, timeoutMs);
            if (ready < 0) {
                if (errno == EINTR) {
                    continue;  // a resize is seen at the top of the loop
                }
                return hangUp();
            }
            if (ready == 0) {
                return -1;
            }
            const ssize_t got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (got <= 0) {
                return hangUp();
            }
            length_ = static_cast<std::size_t>(got);
            at_ = 0;
            return static_cast<unsigned char>(buffer_[at_++]);
        }
    }

  private:
    // The terminal is gone: end as a hang-up does, giving the modes back.
    static int hangUp() {
        ::raise(SIGHUP);
        return -1;
    }

    std::array<char, 256> buffer_{};
    std::size_t length_ = 0;
    std::size_t at_ = 0;
};

}  // namespace

struct TerminalScreen::State {
    TerminalDescription description;
    int columns = 80;
    int rows = 25;
    int visibleColumns = 80;
    int visibleRows = 25;
    TerminalCapabilities caps;
    std::optional<TerminalRenderer> renderer;
    // What the layer last showed, whole, so a resized terminal can be
    // painted again while the program waits for a key. Output is written
    // under its own mutex: the key wait holds no screen lock.
    std::optional<CellGrid> picture;
    CursorState cursor;
    std::mutex output;
    TerminalByteSource bytes;
    std::optional<KeyDecoder> decoder;
    // A new size taken while type-ahead was dropped, still to be reported.
    bool resizeNotDelivered = false;
    ClickCounter clicks;
    struct termios savedModes {};
    std::array<struct sigaction, kFatalSignals.size()> savedActions{};
    struct sigaction savedResize {};
    bool started = false;
    bool suspended = false;
    std::string enterSequence;
    std::string leaveSequence;
    struct termios rawModes {};

    // Takes the terminal's new size: the picture starts again blank at that
    // size, and the window layer draws everything into it again.
    void takeNewSize() {
        std::lock_guard lock(output);
        gResized = 0;
        int newColumns = columns;
        int newRows = rows;
        if (querySize(newColumns, newRows)) {
            columns = visibleColumns = newColumns;
            rows = visibleRows = newRows;
        }
        renderer.emplace(caps, columns, rows);
        picture.emplace(columns, rows);
        if (started && !suspended) {
            const std::string clear = description.resetAttributes + description.clearScreen;
            writeAll(STDOUT_FILENO, clear.data(), clear.size());
        }
    }

    // Ctrl-Z: the program stops as a job of the shell, as full-screen
    // programs do. The terminal is given back whole first; after `fg` it is
    // taken again and the last picture drawn whole. Programs started in
    // groups of their own (archivers, macros) go on meanwhile.
    void stopAsJob() {
        struct sigaction current {};
        ::sigaction(SIGTSTP, nullptr, &current);
        // Without a job-control shell to go back to (SIGTSTP ignored, or a
        // session of our own) the stop would do nothing.
        if (current.sa_handler == SIG_IGN || ::getsid(0) == ::getpid()) {
            return;
        }
        std::lock_guard lock(output);
        if (!started || suspended) {
            return;
        }
        restoreTerminalNow();
        ::kill(0, SIGTSTP);
        // Here again after `fg`.
        ::tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
        writeAll(STDOUT_FILENO, enterSequence.data(), enterSequence.size());
        gRestore.active.store(true);
        int newColumns = columns;
        int newRows = rows;
        if (querySize(newColumns, newRows) && (newColumns != columns || newRows != rows)) {
            // Resized while stopped: drawn within the new size now, laid out
            // for it when the next key is waited for.
            visibleColumns = std::min(visibleColumns, newColumns);
            visibleRows = std::min(visibleRows, newRows);
            gResized = 1;
        }
        renderer->invalidate();
        paint();
    }

    // Writes what changed in the picture. The caller holds `output`.
    void paint() {
        // While suspended the cells are kept; resume shows them whole.
        if (!started || suspended) {
            return;
        }
        std::string out = renderer->render(*picture, cursor, visibleColumns, visibleRows);
        picture->clearDamage();
        writeAll(STDOUT_FILENO, out.data(), out.size());
    }
};

TerminalScreen::TerminalScreen(std::unique_ptr<State> state) : state_(std::move(state)) {}

TerminalScreen::~TerminalScreen() {
    stop();
}

std::unique_ptr<TerminalScreen> TerminalScreen::open(std::string& error) {
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    std::optional<TerminalDescription> description = loadTerminalDescription(nullptr, error);
    if (!description) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->description = std::move(*description);
    if (!querySize(state->columns, state->rows)) {
        state->columns = 80;
        state->rows = 25;
    }
    state->visibleColumns = state->columns;
    state->visibleRows = state->rows;

    TerminalCapabilities caps;
    const std::string cup = state->description.cursorAddress;
    caps.moveTo = [cup](int x, int y) { return cursorAddressFor(cup, x, y); };
    caps.resetAttributes = state->description.resetAttributes;
    caps.bold = state->description.bold;
    caps.reverse = state->description.reverse;
    caps.foreground = state->description.foreground;
    caps.background = state->description.background;
    caps.colours = state->description.colours;
    caps.hideCursor = state->description.hideCursor;
    caps.showCursor = state->description.showCursor;
    caps.lastCellScrolls = state->description.autoMargins && !state->description.eatsNewline;
    state->caps = caps;
    state->renderer.emplace(std::move(caps), state->columns, state->rows);
    state->picture.emplace(state->columns, state->rows);
    state->decoder.emplace(state->bytes, state->description.keys);
    state->decoder->setMouseReporting(state->description.reportsMouse);
    return std::unique_ptr<TerminalScreen>(new TerminalScreen(std::move(state)));
}

bool TerminalScreen::start() {
    State& s = *state_;
    if (s.started) {
        return true;
    }
    if (::tcgetattr(STDIN_FILENO, &s.savedModes) != 0) {
        return false;
    }
    const TerminalDescription& d = s.description;
    // A type without an alternate screen in its description (the Linux
    // console's) still gets xterm's: terminals that lack one ignore it, and
    // the screen is cleared on leaving so nothing of ours stays behind.
    const bool ownAlternate = d.enterAlternateScreen.empty();
    // An xterm that sets the eighth bit for Alt sends Alt-F as one byte the
    // decoder must take as a character; its metaSendsEscape and
    // altSendsEscape modes make it send ESC f instead, as tmux does. Types
    // with a meta key get them (others ignore private modes they lack); the
    // Linux console has none and sends ESC f anyway. Off again on leaving,
    // xterm's default.
    const std::string altEscapeOn = d.hasMetaKey ? "\x1b[?1036h\x1b[?1039h" : "";
    const std::string altEscapeOff = d.hasMetaKey ? "\x1b[?1036l\x1b[?1039l" : "";
    // A type that can report the mouse is asked for presses, releases and
    // the wheel (1000) in the SGR form (1006), which has no limit on the
    // column; a terminal without 1006 answers in the older form, which the
    // decoder also reads. Leaving turns it off, so the shell gets no reports.
    const std::string mouseOn = d.reportsMouse ? "\x1b[?1000h\x1b[?1006h" : "";
    const std::string mouseOff = d.reportsMouse ? "\x1b[?1006l\x1b[?1000l" : "";
    s.enterSequence = (ownAlternate ? std::string("\x1b[?1049h") : d.enterAlternateScreen) +
                      d.keypadOn + altEscapeOn + mouseOn + d.hideCursor + d.resetAttributes +
                      d.clearScreen;
    s.leaveSequence = std::string("\x18") + mouseOff + d.resetAttributes + d.showCursor +
                      d.keypadOff + altEscapeOff +
                      (ownAlternate ? d.clearScreen + "\x1b[?1049l" : d.leaveAlternateScreen);

    if (s.leaveSequence.size() <= gRestore.bytes.size()) {
        std::memcpy(gRestore.bytes.data(), s.leaveSequence.data(), s.leaveSequence.size());
        gRestore.length = s.leaveSequence.size();
    }
    gRestore.modes = s.savedModes;
    gRestore.haveModes = true;
    gRestore.active.store(true);
    static std::once_flag atExitRegistered;
    std::call_once(atExitRegistered, [] { std::atexit(restoreTerminalNow); });

    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        ::sigaction(kFatalSignals[i], &fatal, &s.savedActions[i]);
    }
    struct sigaction resize {};
    resize.sa_handler = onResize;
    sigemptyset(&resize.sa_mask);
    ::sigaction(SIGWINCH, &resize, &s.savedResize);

    struct termios& raw = s.rawModes;
    raw = s.savedModes;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);

    writeAll(STDOUT_FILENO, s.enterSequence.data(), s.enterSequence.size());
    s.renderer->invalidate();
    s.started = true;
    return true;
}

void TerminalScreen::suspend() {
    State& s = *state_;
    std::lock_guard lock(s.output);
    if (!s.started || s.suspended) {
        return;
    }
    // The same restoring as at exit: the program that runs now finds the
    // terminal as the sysop left it.
    restoreTerminalNow();
    s.suspended = true;
}

void TerminalScreen::resume() {
    State& s = *state_;
    std::lock_guard lock(s.output);
    if (!s.started || !s.suspended) {
        return;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &s.rawModes);
    writeAll(STDOUT_FILENO, s.enterSequence.data(), s.enterSequence.size());
    gRestore.active.store(true);
    s.renderer->invalidate();
    s.suspended = false;
}

bool TerminalScreen::showsUtf8() const {
    return localeSpeaksUtf8();
}

void TerminalScreen::stop() {
    State& s = *state_;
    if (!s.started) {
        return;
    }
    s.started = false;
    s.suspended = false;
    restoreTerminalNow();
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        ::sigaction(kFatalSignals[i], &s.savedActions[i], nullptr);
    }
    ::sigaction(SIGWINCH, &s.savedResize, nullptr);
}

int TerminalScreen::columns() const {
    return state_->columns;
}

int TerminalScreen::rows() const {
    return state_->rows;
}

void TerminalScreen::show(const CellGrid& grid, const CursorState& cursor) {
    State& s = *state_;
    std::lock_guard lock(s.output);
    for (int y = 0; y < std::min(grid.rows(), s.picture->rows()); ++y) {
        const int last = std::min(grid.damageLast(y), s.picture->columns() - 1);
        for (int x = grid.damageFirst(y); x <= last; ++x) {
            s.picture->set(x, y, grid.at(x, y));
        }
    }
    s.cursor = cursor;
    s.paint();
}

std::optional<KeyEvent> TerminalScreen::nextKey(bool wait) {
    if (state_->resizeNotDelivered) {
        state_->resizeNotDelivered = false;
        return KeyEvent{kScanResize, true, {}};
    }
    std::optional<KeyEvent> key = state_->decoder->nextKey(wait);
    while (key && key->is(kCtrlZ)) {
        state_->stopAsJob();
        key = state_->decoder->nextKey(wait);
    }
    if (key && key->isExtended(kScanResize)) {
        state_->takeNewSize();
    }
    if (key && key->isExtended(kScanMouse)) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        state_->clicks.count(key->mouse,
                             std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    return key;
}

std::optional<KeyEvent> TerminalScreen::keyWithin(int milliseconds, Sleeper&) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (std::optional<KeyEvent> key = nextKey(false)) {
            return key;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return std::nullopt;
        }
        // Interrupted by a resize: the next look reports it.
        struct pollfd input {
            STDIN_FILENO, POLLIN, 0
        };
        ::poll(&input, 1, static_cast<int>(left));
    }
}

void TerminalScreen::discardTypeAhead() {
    while (std::optional<KeyEvent> key = state_->decoder->nextKey(false)) {
        if (key->isExtended(kScanResize)) {
            state_->takeNewSize();
            state_->resizeNotDelivered = true;
        }
    }
}

}  // namespace quorbel::platform
