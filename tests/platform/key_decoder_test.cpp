// The key decoder fed byte sequences as each terminal type sends them, with
// that type's real terminfo entry, and the codes readKey gives for them.
#include "platform/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/pc_keys.hpp"
#include "platform/terminal/terminfo.hpp"

namespace quorbel::platform {
namespace {

struct KeyCase {
    std::vector<std::string> bursts;  // one burst per key press
    std::vector<int> codes;           // the keys in the PC's form: 0 before a scan code
};

// Every key decoded until the bytes run out, in the PC's form.
std::vector<int> decodeAll(const std::vector<KeySequence>& named,
                           const std::vector<std::string>& bursts) {
    StringByteSource source(bursts);
    KeyDecoder decoder(source, named);
    std::vector<int> codes;
    for (auto key = decoder.nextKey(true); key; key = decoder.nextKey(true)) {
        if (key->extended) {
            codes.push_back(0);
        }
        codes.push_back(key->code);
    }
    return codes;
}

// What xterm sends, and what tmux sends to a program inside it whatever
// TERM says there: these must work under every terminal type.
const std::vector<KeyCase> kCommonKeys = {
    {{"a"}, {'a'}},
    {{"Z"}, {'Z'}},
    {{"\r"}, {13}},
    {{"\x7f"}, {8}},
    {{"\x08"}, {8}},
    {{"\t"}, {9}},
    {{" "}, {32}},
    {{"\x01"}, {1}},
    {{"\xc3\xa9"}, {0x82}},  // é typed in a UTF-8 terminal: code page 437
    // Alt with a letter: ESC and the letter (either case).
    {{"\x1b"
      "e"},
     {0, 0x12}},
    {{"\x1b"
      "r"},
     {0, 0x13}},
    {{"\x1b"
      "i"},
     {0, 0x17}},
    {{"\x1b"
      "o"},
     {0, 0x18}},
    {{"\x1b"
      "p"},
     {0, 0x19}},
    {{"\x1b"
      "a"},
     {0, 0x1E}},
    {{"\x1b"
      "s"},
     {0, 0x1F}},
    {{"\x1b"
      "d"},
     {0, 0x20}},
    {{"\x1b"
      "f"},
     {0, 0x21}},
    {{"\x1b"
      "F"},
     {0, 0x21}},
    {{"\x1b"
      "x"},
     {0, 0x2D}},
    {{"\x1b"
      "c"},
     {0, 0x2E}},
    {{"\x1b"
      "v"},
     {0, 0x2F}},
    {{"\x1b"
      "n"},
     {0, 0x31}},
    {{"\x1bO"}, {0, 0x18}},  // Alt-Shift-O: no sequence follows
    // Function keys.
    {{"\x1bOP"}, {0, 0x3B}},
    {{"\x1bOQ"}, {0, 0x3C}},
    {{"\x1bOR"}, {0, 0x3D}},
    {{"\x1bOS"}, {0, 0x3E}},
    {{"\x1b[15~"}, {0, 0x3F}},
    {{"\x1b[17~"}, {0, 0x40}},
    {{"\x1b[18~"}, {0, 0x41}},
    {{"\x1b[19~"}, {0, 0x42}},
    {{"\x1b[20~"}, {0, 0x43}},
    {{"\x1b[21~"}, {0, 0x44}},
    // The cursor block, in normal and application cursor mode.
    {{"\x1b[A"}, {0, 0x48}},
    {{"\x1bOA"}, {0, 0x48}},
    {{"\x1b[B"}, {0, 0x50}},
    {{"\x1bOB"}, {0, 0x50}},
    {{"\x1b[C"}, {0, 0x4D}},
    {{"\x1b[D"}, {0, 0x4B}},
    {{"\x1b[H"}, {0, 0x47}},
    {{"\x1bOH"}, {0, 0x47}},
    {{"\x1b[1~"}, {0, 0x47}},
    {{"\x1b[F"}, {0, 0x4F}},
    {{"\x1bOF"}, {0, 0x4F}},
    {{"\x1b[4~"}, {0, 0x4F}},
    {{"\x1b[5~"}, {0, 0x49}},
    {{"\x1b[6~"}, {0, 0x51}},
    {{"\x1b[3~"}, {0, 0x53}},
    // Ctrl and Alt forms: modifier 5 Ctrl, 3 Alt.
    {{"\x1b[1;5D"}, {0, 0x73}},
    {{"\x1b[1;5C"}, {0, 0x74}},
    {{"\x1b[1;5A"}, {0, 0x8D}},
    {{"\x1b[1;5B"}, {0, 0x91}},
    {{"\x1b[1;3A"}, {0, 0x98}},
    {{"\x1b[1;3B"}, {0, 0xA0}},
    {{"\x1b[5;5~"}, {0, 0x84}},
    {{"\x1b[6;5~"}, {0, 0x76}},
    // Alt as an ESC before a whole sequence.
    {{"\x1b\x1b[A"}, {0, 0x98}},
    {{"\x1b\x1bOB"}, {0, 0xA0}},
    // A lone Esc, and Esc pressed twice.
    {{"\x1b", "x"}, {27, 'x'}},
    {{"\x1b\x1b"}, {27, 27}},
    {{"\x1b", "\x1b[A"}, {27, 0, 0x48}},
    // Keys one after the other in one read.
    {{"ab\x1b[Bc"}, {'a', 'b', 0, 0x50, 'c'}},
    // xterm's modifyOtherKeys, ESC [ 27 ; m ; c ~: an empty or zero
    // modifier is none; Ctrl-@ and Ctrl-` would be the byte 0, no key.
    {{"\x1b[27;;64~"}, {'@'}},
    {{"\x1b[27;0;97~"}, {'a'}},
    {{"\x1b[27;1;97~"}, {'a'}},
    {{"\x1b[27;2;65~"}, {'A'}},
    {{"\x1b[27;5;97~"}, {1}},
    {{"\x1b[27;3;97~"}, {0, 0x1E}},
    {{"\x1b[27;5;64~q"}, {'q'}},
    {{"\x1b[27;5;96~q"}, {'q'}},
    {{",\x1b[27;;64~"}, {',', '@'}},
    // Sequences that mean no key are skipped whole.
    {{"\x1b[99~q"}, {'q'}},
    {{"\x1b[200~", "q"}, {'q'}},
};

struct TerminalType {
    const char* term;
    std::vector<KeyCase> ownKeys;  // what that terminal itself sends
};

const std::vector<TerminalType> kTerminals = {
    {"xterm-256color", {{{"\x1bOH"}, {0, 0x47}}, {{"\x1bOF"}, {0, 0x4F}}, {{"\x1bOA"}, {0, 0x48}}}},
    {"tmux-256color",
     {{{"\x1b[1~"}, {0, 0x47}}, {{"\x1b[4~"}, {0, 0x4F}}, {{"\x1bOD"}, {0, 0x4B}}}},
    {"screen-256color",
     {{{"\x1b[1~"}, {0, 0x47}}, {{"\x1b[4~"}, {0, 0x4F}}, {{"\x1bOC"}, {0, 0x4D}}}},
    {"linux",
     {{{"\x1b[[A"}, {0, 0x3B}},
      {{"\x1b[[B"}, {0, 0x3C}},
      {{"\x1b[[E"}, {0, 0x3F}},
      {{"\x1b[17~"}, {0, 0x40}},
      {{"\x1b[A"}, {0, 0x48}},
      {{"\x1b[1~"}, {0, 0x47}},
      {{"\x1b[4~"}, {0, 0x4F}}}},
};

TEST(KeyDecoder, EveryKeyUnderEveryTerminalType) {
    for (const TerminalType& type : kTerminals) {
        std::string error;
        const std::optional<TerminalDescription> description =
            loadTerminalDescription(type.term, error);
        ASSERT_TRUE(description) << type.term << ": " << error;
        EXPECT_FALSE(description->keys.empty()) << type.term;
        std::vector<KeyCase> cases = kCommonKeys;
        cases.insert(cases.end(), type.ownKeys.begin(), type.ownKeys.end());
        for (const KeyCase& c : cases) {
            std::string shown;
            for (const std::string& burst : c.bursts) {
                shown += "[" + burst + "]";
            }
            EXPECT_EQ(decodeAll(description->keys, c.bursts), c.codes) << type.term << " " << shown;
        }
    }
}

TEST(KeyDecoder, TheTerminalDescriptionComesFirst) {
    // A sequence only this description names, and one it names differently
    // from the xterm forms.
    const std::vector<KeySequence> named = {
        {"\x1b[99z", KeyEvent{0x3F, true}},
        {"\x1bOP", KeyEvent{0x44, true}},
    };
    EXPECT_EQ(decodeAll(named, {"\x1b[99z"}), (std::vector<int>{0, 0x3F}));
    EXPECT_EQ(decodeAll(named, {"\x1bOP"}), (std::vector<int>{0, 0x44}));
    // A prefix of a named sequence that goes another way is still decoded.
    EXPECT_EQ(decodeAll(named, {"\x1b[9~"}), std::vector<int>{});
    EXPECT_EQ(decodeAll(named, {"\x1b[A"}), (std::vector<int>{0, 0x48}));
    EXPECT_EQ(decodeAll(named, {"\x1b", "z"}), (std::vector<int>{27, 'z'}));
}

TEST(KeyDecoder, ACharacterCodePage437LacksComesAsItself) {
    StringByteSource source({"\xc5\x82", "\xe6\x97\xa5", "\xc2\x85", "\xc3\xa9"});
    KeyDecoder decoder(source, {});
    KeyEvent typed{kScanTyped, true};
    typed.codePoint = U'\u0142';
    EXPECT_EQ(decoder.nextKey(true), typed) << "a Polish l with stroke";
    typed.codePoint = U'\u65e5';
    EXPECT_EQ(decoder.nextKey(true), typed) << "a wide character";
    EXPECT_EQ(decoder.nextKey(true), (KeyEvent{0x82, false}))
        << "a C1 control is dropped; the next key, é, is its code page 437 byte";
}

TEST(KeyDecoder, WithoutWaitNothingPendingGivesNoKey) {
    StringByteSource empty({});
    KeyDecoder idle(empty, {});
    EXPECT_EQ(idle.nextKey(false), std::nullopt);

    StringByteSource source({"\x1b[1;5A", "q"});
    KeyDecoder decoder(source, {});
    EXPECT_EQ(decoder.nextKey(false), (KeyEvent{0x8D, true})) << "Ctrl-Up";
    EXPECT_EQ(decoder.nextKey(false), std::nullopt) << "the next key has not come yet";
    EXPECT_EQ(decoder.nextKey(false), (KeyEvent{'q', false}));
    EXPECT_EQ(decoder.nextKey(false), std::nullopt);
}

TEST(KeyDecoder, CutOffSequencesDoNotSwallowTheNextKey) {
    EXPECT_EQ(decodeAll({}, {"\x1b[", "x"}), (std::vector<int>{0, 0x1A, 'x'})) << "Alt-[";
    EXPECT_EQ(decodeAll({}, {"\x1b[1;\x1b[B"}), (std::vector<int>{0, 0x50}));
    EXPECT_EQ(decodeAll({}, {"\xc3", "a"}), (std::vector<int>{'a'})) << "half a character";
    EXPECT_EQ(decodeAll({}, {std::string("\x00", 1) + "b"}), (std::vector<int>{'b'}));
}

}  // namespace
}  // namespace quorbel::platform
