// The text of a description file as a description: joined lines or
// extended description lines, blank runs, high characters, the 256-character
// cut and the DOS text rules (CR LF, lone CR, Ctrl-Z, NUL).
#include "ops/archives/file_id_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorbel::ops {
namespace {

// One conversion: the file's bytes, the extended-description marker (0 for joined lines), whether
// high characters are blanked, whether the 256 cut applies, and the expected text.
struct TextCase {
    const char* what;
    std::string bytes;
    char marker;
    bool stripHigh;
    bool cut256;
    std::string expected;
};

// Concatenates `times` copies of `line`; for example, ("ab", 3) gives "ababab".
std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

TEST(FileIdText, TurnsTheFileIntoTheDescriptionAsTheListsHoldIt) {
    // The 100-character line is long enough to be split into pieces, yet it still comes back
    // unchanged when lines are joined.
    const std::string line100(100, 'x');
    // Forty lines of 19 'a's and a line feed make 800 bytes; joined, each becomes 19 'a's and a
    // blank, so the "cut to 256" case keeps the first 256 of 800 characters.
    const std::string forty = repeated(std::string(19, 'a') + "\n", 40);
    const TextCase cases[] = {
        {"joined lines", "Chess program\nfor two players\n", 0, true, true,
         "Chess program for two players "},
        {"extended lines", "Chess program\nfor two players\n", '|', true, true,
         "Chess program\n | for two players"},
        {"CR LF ends a line", "Chess program\r\nfor two players\r\n", 0, true, true,
         "Chess program for two players "},
        {"CR LF with extended lines", "Chess\r\nplayers\r\n", '|', true, true, "Chess\n | players"},
        {"a lone CR ends a line", "one\rtwo", 0, true, true, "one two"},
        {"Ctrl-Z ends the text", "kept\n\x1aignored\n", 0, true, true, "kept "},
        {"NUL is a blank", std::string("a\0b", 3), 0, true, true, "a b"},
        {"five blanks become one", "one     two\n", '|', true, true, "one two"},
        {"four blanks become two", "one    two\n", '|', true, true, "one  two"},
        {"blank runs stay without the marker", "one     two", 0, true, true, "one     two"},
        {"0xB0 becomes a blank", "a\xB0z", 0, true, true, "a z"},
        {"0xB0 kept without stripping", "a\xB0z", 0, false, true, "a\xB0z"},
        {"a long line in two pieces", line100 + "\n", 0, true, true, line100 + " "},
        {"a last line without line feed", "first\nlast", 0, true, true, "first last"},
        {"extended lines, the last without line feed", "first\nlast", '+', true, true,
         "first\n + last"},
        // Empty lines at the end are no part of the text; those between lines
        // with text stay.
        {"empty lines at the end", "Game\r\n\r\n\r\n", '+', true, true, "Game"},
        {"blank lines at the end", "Game\n  \n\t\n", '+', true, true, "Game"},
        {"empty lines at the end, joined", "Game\n\n\n", 0, true, true, "Game "},
        {"high characters that become blanks at the end", "Game\n\xB0\xB1\n", '+', true, true,
         "Game"},
        {"an empty line in the middle", "Game\n\nby me\n\n", '+', true, true,
         "Game\n + \n + by me"},
        {"an empty line in the middle, joined", "Game\n\nby me\n\n", 0, true, true, "Game  by me "},
        {"cut to 256", forty, 0, true, true,
         repeated(std::string(19, 'a') + " ", 40).substr(0, 256)},
        {"kept whole", forty, 0, true, false, repeated(std::string(19, 'a') + " ", 40)},
    };
    // Each case gets a fresh config, so no marker, stripping or cut setting carries over to the
    // next case.
    for (const TextCase& c : cases) {
        AppConfig config;
        // With marker 0, lines are joined by blanks and the text ends in a trailing blank. With a
        // marker such as '|', each later line starts with newline, blank, marker, blank, and no
        // blank follows the last line.
        config.ExtendedDesc = c.marker;
        config.Strip_High_ASCII = c.stripHigh;
        config.descriptions256 = c.cut256;
        // The result is optional; an engaged value is asserted here because every case holds some
        // text.
        const std::optional<std::string> description = descriptionFromFileId(c.bytes, config);
        ASSERT_TRUE(description.has_value()) << c.what;
        EXPECT_EQ(*description, c.expected) << c.what;
    }
}

// Code page 437 bytes are converted to UTF-8 under a UTF-8 charset, and UTF-8 is turned into code
// page 437 where every character has a 437 equivalent. Otherwise the UTF-8 stays as it is. Cuts
// never split a multi-byte character.
TEST(FileIdText, TheTextTakesTheCharsetAndNoCharacterIsCutInHalf) {
    using text::Encoding;
    struct CharsetCase {
        const char* what;
        std::string bytes;
        Encoding charset;
        bool stripHigh;
        char marker;
        std::string expected;
    };
    const std::string e = "\xC3\xA9";  // "é" in UTF-8
    const CharsetCase cases[] = {
        {"UTF-8 kept under UTF-8", "Caf" + e + "\n", Encoding::kUtf8, false, 0, "Caf" + e + " "},
        {"UTF-8 to code page 437 under CP437", "Caf" + e + "\n", Encoding::kCp437, false, 0,
         "Caf\x82 "},
        {"a combining accent composed for code page 437", "Cafe\xCC\x81", Encoding::kCp437, false,
         0, "Caf\x82"},
        {"UTF-8 the code page lacks stays UTF-8",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         Encoding::kCp437, false, 0,
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA"},
        {"joined lines never mix the two", "Caf" + e + "\n\xC5\x82\n", Encoding::kCp437, false, 0,
         "Caf" + e + " \xC5\x82 "},
        {"code page 437 to UTF-8 under UTF-8", "Caf\x82 \xC9\xCD\xBB\n", Encoding::kUtf8, false, 0,
         "Caf" + e + " \u2554\u2550\u2557 "},
        {"ASCII stays", "plain\n", Encoding::kUtf8, false, 0, "plain "},
        {"stripping blanks each UTF-8 character once", "Caf" + e + " \xE6\x97\xA5!",
         Encoding::kUtf8, true, 0, "Caf   !"},
        {"stripping blanks code page 437 bytes", "Caf\x82!", Encoding::kUtf8, true, 0, "Caf !"},
        {"a piece ends before a character it would cut", std::string(78, 'x') + e + "\n",
         Encoding::kUtf8, false, '|', std::string(78, 'x') + " | " + e},
        {"the 256 cut ends before a character it would cut", std::string(255, 'a') + e,
         Encoding::kUtf8, false, 0, std::string(255, 'a')},
    };
    // Only Charset, stripping and the marker are set; the 256 cut stays at the AppConfig default.
    for (const CharsetCase& c : cases) {
        AppConfig config;
        config.Charset = c.charset;
        config.Strip_High_ASCII = c.stripHigh;
        config.ExtendedDesc = c.marker;
        // In the stripping case, "Caf", é, blank, a three-byte character and "!" give "Caf   !":
        // each character becomes one blank whatever its byte count.
        const std::optional<std::string> description = descriptionFromFileId(c.bytes, config);
        ASSERT_TRUE(description.has_value()) << c.what;
        // In the last case, 255 'a's plus the two-byte é make 257 bytes; a cut at 256 would split
        // é, so only the 255 'a's remain.
        EXPECT_EQ(*description, c.expected) << c.what;
    }
}

// Empty input, blanks only, a Ctrl-Z before any text, and high characters alone all give no
// description, with or without a marker.
TEST(FileIdText, AFileWithoutTextGivesNoDescription) {
    for (const char marker : {'\0', '|'}) {
        AppConfig config;
        config.ExtendedDesc = marker;
        for (const std::string& bytes :
             {std::string(), std::string("  \r\n\t\n"), std::string("\x1a text after the end mark"),
              std::string("\xB0\xB1\r\n")}) {
            // The marker is printed as an int so a NUL marker shows as 0 in the failure text.
            EXPECT_FALSE(descriptionFromFileId(bytes, config).has_value())
                << "marker " << int(marker) << ": " << bytes;
        }
    }
}

}  // namespace
}  // namespace quorbel::ops
