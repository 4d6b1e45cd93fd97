#include "platform/terminal/key_decoder.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/terminal/cp437.hpp"
#include "platform/terminal/pc_keys.hpp"

namespace quorbel::platform {

namespace {

constexpr int kEsc = 0x1B;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr std::size_t kLongestSequence = 32;

KeyEvent plain(int code) {
    return KeyEvent{code, false};
}
KeyEvent extended(int scan) {
    return KeyEvent{scan, true};
}

// The xterm modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta 8).
KeyEvent modified(int scan, int modifier) {
    const int bits = modifier > 1 ? modifier - 1 : 0;
    if ((bits & 4) != 0) {
        return extended(ctrlForm(scan));
    }
    if ((bits & (2 | 8)) != 0) {
        return extended(altForm(scan));
    }
    if ((bits & 1) != 0) {
        return extended(shiftForm(scan));
    }
    return extended(scan);
}

// The keys of "ESC [ n ~" by n.
int tildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return kScanHome;
        case 2:
            return kScanInsert;
        case 3:
            return kScanDel;
        case 4:
        case 8:
            return kScanEnd;
        case 5:
            return kScanPgUp;
        case 6:
            return kScanPgDn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return kScanF1 + (n - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return kScanF1 + 5 + (n - 17);
        case 23:
            return kScanF11;
        case 24:
            return kScanF12;
        default:
            return 0;
    }
}

// The keys of a final letter after "ESC [" or "ESC O".
int letterKey(int final) {
    switch (final) {
        case 'A':
            return kScanUp;
        case 'B':
            return kScanDown;
        case 'C':
            return kScanRight;
        case 'D':
            return kScanLeft;
        case 'H':
            return kScanHome;
        case 'F':
            return kScanEnd;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return kScanF1 + (final - 'P');
        default:
            return 0;
    }
}

// rxvt's lower-case arrows: "ESC O a" is Ctrl-Up, "ESC [ a" Shift-Up.
int rxvtArrow(int final) {
    switch (final) {
        case 'a':
            return kScanUp;
        case 'b':
            return kScanDown;
        case 'c':
            return kScanRight;
        case 'd':
            return kScanLeft;
        default:
            return 0;
    }
}

// A mouse report from its button code (xterm's: the button in the low two
// bits, 4 Shift, 8 Alt, 16 Ctrl, 32 motion, 64 wheel, 128 further buttons)
// and its cell counted from 1. Motion, sideways wheels and further buttons
// mean nothing here and give nothing.
std::optional<KeyEvent> mouseReport(int code, int column, int row, bool release) {
    if (code < 0 || (code & (32 | 128)) != 0 || column < 1 || row < 1) {
        return std::nullopt;
    }
    MouseEvent event;
    event.x = column - 1;
    event.y = row - 1;
    event.button = code & 3;
    if ((code & 64) != 0) {
        if (release || event.button > 1) {
            return std::nullopt;
        }
        event.action = event.button == 0 ? MouseAction::kWheelUp : MouseAction::kWheelDown;
        event.button = kUnknownButton;
    } else if (release || event.button == kUnknownButton) {
        event.action = MouseAction::kRelease;
    } else {
        event.action = MouseAction::kPress;
        event.clicks = 1;
    }
    return KeyEvent{kScanMouse, true, event};
}

}  // namespace

KeyDecoder::KeyDecoder(ByteSource& source, std::vector<KeySequence> namedSequences,
                       int escapeTimeoutMs)
    : source_(source), timeoutMs_(escapeTimeoutMs) {
    for (KeySequence& sequence : namedSequences) {
        // Only escape sequences need matching; single bytes decode as such.
        if (sequence.bytes.size() > 1 && sequence.bytes[0] == '\x1b') {
            named_.push_back(std::move(sequence));
        }
    }
}

int KeyDecoder::fetch(int timeoutMs) {
    if (!pending_.empty()) {
        const int byte = pending_.front();
        pending_.pop_front();
        return byte;
    }
    return source_.nextByte(timeoutMs);
}

void KeyDecoder::pushBack(const std::string& bytes) {
    pending_.insert(pending_.begin(), bytes.begin(), bytes.end());
}

std::optional<KeyEvent> KeyDecoder::nextKey(bool wait) {
    for (;;) {
        const int first = fetch(wait ? -1 : 0);
        if (first == kResized) {
            return KeyEvent{kScanResize, true};
        }
        if (first < 0) {
            return std::nullopt;
        }
        if (std::optional<KeyEvent> key = decodeFrom(first)) {
            return key;
        }
    }
}

std::optional<KeyEvent> KeyDecoder::decodeFrom(int first) {
    if (first == kEsc) {
        return decodeEscape();
    }
    if (first == 0x7F) {
        return plain(kBackspace);  // what most terminals send for Backspace
    }
    if (first == 0) {
        return std::nullopt;  // Ctrl-Space: 0 would read as an extended key
    }
    if (first >= 0x80) {
        return decodeUtf8(first);
    }
    return plain(first);
}

std::optional<KeyEvent> KeyDecoder::decodeEscape() {
    bool alone = false;
    if (std::optional<KeyEvent> named = matchNamed(alone)) {
        return named;
    }
    const int next = alone ? -1 : fetch(timeoutMs_);
    if (next < 0) {
        return plain(kEsc);
    }
    if (next == '[') {
        return decodeCsi();
    }
    if (next == 'O') {
        return decodeSs3();
    }
    if (next == kEsc) {
        // ESC before a whole escape sequence is Alt with that key, as
        // terminals that send Alt as an ESC prefix do for cursor keys.
        const int after = fetch(timeoutMs_);
        if (after == '[' || after == 'O') {
            // The second ESC counts as read; the sequence goes on from here.
            pushBack(std::string(1, static_cast<char>(after)));
            std::optional<KeyEvent> key = decodeEscape();
            // A mouse report has no Alt form: it stays what it is.
            if (key && key->extended && !key->isExtended(kScanMouse)) {
                return extended(altForm(key->code));
            }
            return key;
        }
        // Two separate Esc presses (or Esc before Alt with a key).
        std::string rest{'\x1b'};
        if (after >= 0) {
            rest.push_back(static_cast<char>(after));
        }
        pushBack(rest);
        return plain(kEsc);
    }
    const int alt = altScanCode(static_cast<unsigned char>(next));
    if (alt != 0) {
        return extended(alt);
    }
    return decodeFrom(next);  // no Alt form on the PC: the key alone
}

std::optional<KeyEvent> KeyDecoder::matchNamed(bool& alone) {
    if (named_.empty()) {
        return std::nullopt;
    }
    std::string read = "\x1b";
    std::optional<KeyEvent> best;
    std::size_t bestLength = 0;
    for (;;) {
        bool longer = false;
        for (const KeySequence& sequence : named_) {
            if (sequence.bytes == read) {
                best = sequence.key;
                bestLength = read.size();
            } else if (sequence.bytes.size() > read.size() &&
                       sequence.bytes.compare(0, read.size(), read) == 0) {
                longer = true;
            }
        }
        if (!longer) {
            break;
        }
        const int next = fetch(timeoutMs_);
        if (next < 0) {
            alone = read.size() == 1;  // nothing came after the ESC
            break;
        }
        read.push_back(static_cast<char>(next));
    }
    // Whatever was read beyond the match goes back for the other decoders;
    // without a match everything after the ESC does.
    const std::size_t keep = best ? bestLength : 1;
    pushBack(read.substr(keep));
    return best;
}

std::optional<KeyEvent> KeyDecoder::decodeCsi() {
    int byte = fetch(timeoutMs_);
    if (byte < 0) {
        return extended(altScanCode('['));  // ESC [ alone is Alt-[
    }
    if (byte == '<') {
        return decodeSgrMouse();
    }
    if (byte == 'M' && mouseReporting_) {
        return decodeOldMouse();
    }
    if (byte == '[') {
        // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
        const int letter = fetch(timeoutMs_);
        if (letter >= 'A' && letter <= 'E') {
            return extended(kScanF1 + (letter - 'A'));
        }
        return std::nullopt;
    }
    std::array<int, 4> params{};
    std::size_t count = 0;
    bool digits = false;
    std::size_t length = 0;
    while ((byte >= '0' && byte <= '9') || byte == ';' || byte == '?' || byte == '<' ||
           byte == '>' || byte == '=') {
        if (++length > kLongestSequence) {
            return std::nullopt;
        }
        if (byte >= '0' && byte <= '9') {
            if (count < params.size()) {
                params[count] = params[count] * 10 + (byte - '0');
                if (params[count] > 9999) {
                    params[count] = 9999;
                }
            }
            digits = true;
        } else if (byte == ';') {
            ++count;
            digits = false;
        }
        byte = fetch(timeoutMs_);
    }
    if (byte < 0x40 || byte > 0x7E) {
        // Cut off or not a key sequence: what was read is dropped, except an
        // ESC that begins the next key.
        if (byte == kEsc) {
            pushBack("\x1b");
        }
        return std::nullopt;
    }
    const std::size_t given = count + (digits ? 1 : 0);
    const int first = params[0];
    const int modifier = given >= 2 ? params[1] : 1;
    if (byte == '~' || byte == '^' || byte == '$' || byte == '@') {
        if (first == 27 && given >= 3) {
            // xterm's modifyOtherKeys: ESC [ 27 ; m ; c ~. An empty or zero
            // modifier is none, like 1.
            const int bits = params[1] > 1 ? params[1] - 1 : 0;
            const int c = params[2];
            if (c > 0 && c < 256) {
                if ((bits & 4) != 0 && c >= '@' && c <= '~') {
                    // Ctrl-@ is the byte 0, which is no key (it would read as
                    // the start of an extended one).
                    if ((c & 0x1F) == 0) {
                        return std::nullopt;
                    }
                    return plain(c & 0x1F);
                }
                if ((bits & 2) != 0 && altScanCode(static_cast<unsigned char>(c)) != 0) {
                    return extended(altScanCode(static_cast<unsigned char>(c)));
                }
                return plain(c);
            }
            return std::nullopt;
        }
        const int scan = tildeKey(first);
        if (scan == 0) {
            return std::nullopt;
        }
        if (byte == '^') {
            return extended(ctrlForm(scan));  // rxvt's Ctrl forms
        }
        if (byte == '@') {
            return extended(ctrlForm(shiftForm(scan)));
        }
        return modified(scan, byte == '~' ? modifier : 1);
    }
    if (byte == 'Z') {
        return extended(kScanShiftTab);
    }
    if (const int arrow = rxvtArrow(byte); arrow != 0) {
        return extended(arrow);  // rxvt's Shift arrows: the arrow
    }
    if (const int scan = letterKey(byte); scan != 0) {
        // ESC [ 1 ; m X, and the older ESC [ m X without the 1.
        const int mod = given >= 2 ? modifier : (given == 1 && first > 1 ? first : 1);
        return modified(scan, mod);
    }
    return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::decodeSgrMouse() {
    std::array<int, 3> params{};
    std::size_t count = 0;
    std::size_t length = 0;
    int byte = fetch(timeoutMs_);
    while ((byte >= '0' && byte <= '9') || byte == ';') {
        if (++length > kLongestSequence) {
            return std::nullopt;
        }
        if (byte == ';') {
            ++count;
        } else if (count < params.size()) {
            params[count] = std::min(params[count] * 10 + (byte - '0'), 9999);
        }
        byte = fetch(timeoutMs_);
    }
    if (byte != 'M' && byte != 'm') {
        // Cut off: dropped, except an ESC that begins the next key.
        if (byte == kEsc) {
            pushBack("\x1b");
        }
        return std::nullopt;
    }
    if (count != 2) {
        return std::nullopt;
    }
    return mouseReport(params[0], params[1], params[2], byte == 'm');
}

std::optional<KeyEvent> KeyDecoder::decodeOldMouse() {
    // Button code, column and row, each as one byte plus 32.
    std::array<int, 3> bytes{};
    for (int& value : bytes) {
        value = fetch(timeoutMs_);
        if (value < 0) {
            return std::nullopt;
        }
    }
    return mouseReport(bytes[0] - 32, bytes[1] - 32, bytes[2] - 32, false);
}

std::optional<KeyEvent> KeyDecoder::decodeSs3() {
    int byte = fetch(timeoutMs_);
    if (byte < 0) {
        return extended(altScanCode('O'));  // ESC O alone is Alt-O
    }
    int modifier = 1;
    if (byte >= '1' && byte <= '9') {
        // Some terminals put the modifier here: ESC O 5 A.
        modifier = byte - '0';
        byte = fetch(timeoutMs_);
        if (byte < 0) {
            return std::nullopt;
        }
    }
    if (const int scan = letterKey(byte); scan != 0) {
        return modified(scan, modifier);
    }
    if (const int arrow = rxvtArrow(byte); arrow != 0) {
        return extended(ctrlForm(arrow));
    }
    // The numeric keypad in application mode.
    switch (byte) {
        case 'M':
            return plain(kEnter);
        case 'j':
            return plain('*');
        case 'k':
            return plain('+');
        case 'l':
            return plain(',');
        case 'm':
            return plain('-');
        case 'n':
            return plain('.');
        case 'o':
            return plain('/');
        case 'X':
            return plain('=');
        default:
            break;
    }
    if (byte >= 'p' && byte <= 'y') {
        return plain('0' + (byte - 'p'));
    }
    if (byte == kEsc) {
        pushBack("\x1b");
    }
    return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::decodeUtf8(int first) {
    int length = 0;
    char32_t codePoint = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 1;
        codePoint = static_cast<char32_t>(first & 0x1F);
    } else if ((first & 0xF0) == 0xE0) {
        length = 2;
        codePoint = static_cast<char32_t>(first & 0x0F);
    } else if ((first & 0xF8) == 0xF0) {
        length = 3;
        codePoint = static_cast<char32_t>(first & 0x07);
    } else {
        return std::nullopt;  // a stray continuation byte
    }
    for (int i = 0; i < length; ++i) {
        const int byte = fetch(timeoutMs_);
        if (byte < 0 || (byte & 0xC0) != 0x80) {
            if (byte >= 0) {
                pushBack(std::string(1, static_cast<char>(byte)));
            }
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | static_cast<char32_t>(byte & 0x3F);
    }
    // Typed text in the terminal's UTF-8 becomes the code-page-437 byte of
    // the same character; a character code page 437 lacks comes as itself,
    // for the editor of UTF-8 descriptions (every other reader ignores it).
    const int byte = cp437FromCodePoint(codePoint);
    if (byte < 0) {
        if (codePoint < 0xA0 || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint < 0xE000)) {
            return std::nullopt;
        }
        KeyEvent typed{kScanTyped, true};
        typed.codePoint = codePoint;
        return typed;
    }
    return plain(byte);
}

}  // namespace quorbel::platform
