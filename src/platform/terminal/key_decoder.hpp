// Turns the bytes a terminal sends into the PC's key codes: an ordinary key
// as its character, an extended key as its scan code. Sequences are tried in
// this order: those the terminal's terminfo entry names, then the xterm
// forms (with Ctrl and Alt modifiers) that many entries leave out, then ESC
// before a key as Alt with that key; a lone ESC is Esc once no further byte
// comes within the escape timeout. Mouse reports come out as the code
// kScanMouse with their event: xterm's SGR form (ESC [ < b ; x ; y M or m)
// always, the older form (ESC [ M and three bytes) only while the terminal
// was asked to report the mouse, as no key sends it then.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/byte_source.hpp"
#include "platform/terminal/key_event.hpp"

namespace quorbel::platform {

// One sequence the terminal's description names, and the key it means.
struct KeySequence {
    std::string bytes;
    KeyEvent key;
};

inline constexpr int kEscapeTimeoutMs = 25;

class KeyDecoder {
  public:
    KeyDecoder(ByteSource& source, std::vector<KeySequence> namedSequences,
               int escapeTimeoutMs = kEscapeTimeoutMs);

    // The next key. Without wait, nothing when no byte is waiting (or the
    // source has ended). Sequences that mean no key are read whole and
    // skipped.
    std::optional<KeyEvent> nextKey(bool wait);

    // Whether the terminal was asked to report the mouse.
    void setMouseReporting(bool on) { mouseReporting_ = on; }

  private:
    int fetch(int timeoutMs);
    void pushBack(const std::string& bytes);
    std::optional<KeyEvent> decodeFrom(int first);
    std::optional<KeyEvent> decodeEscape();
    // Longest sequence of the terminal description; `alone` tells that no
    // byte followed the ESC in time.
    std::optional<KeyEvent> matchNamed(bool& alone);
    std::optional<KeyEvent> decodeCsi();
    std::optional<KeyEvent> decodeSs3();
    std::optional<KeyEvent> decodeSgrMouse();
    std::optional<KeyEvent> decodeOldMouse();
    std::optional<KeyEvent> decodeUtf8(int first);

    ByteSource& source_;
    std::vector<KeySequence> named_;
    int timeoutMs_;
    bool mouseReporting_ = false;
    std::deque<unsigned char> pending_;
};

}  // namespace quorbel::platform
