/*
 * Tests LocateSieve, which looks at a list's raw bytes to decide whether any entry could hold a
 * folded search text, and so whether the list must be read. A table checks single lists against
 * typed texts; a callback stands in for whether a wildcard line's directory holds a match. A
 * random test pits areaMayHold against the full reading: whenever the sieve says no, readFileList
 * and entryMatches must find no entry that holds the text. A last test checks that a list over
 * MaxListSize is left to the reading without its bytes being held.
 */
#include "search/locate_sieve.hpp"

#include <gtest/gtest.h>

#include <random>

#include "core/text/case_folding.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "search/locate_match.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::search {
namespace {

TEST(LocateSieve, PassesOverOnlyListsThatCannotHoldTheText) {
    // These two callbacks answer whether a wildcard line's directory holds a matching file; each
    // case picks one through directoryHolds.
    const auto never = [] { return false; };
    const auto always = [] { return true; };
    struct Case {
        const char* what;
        std::string_view list;
        const char* typed;
        bool directoryHolds;
        bool mayHold;
    };
    // A text running across a continued description does not match, while "omment" matches any
    // comment line. A wildcard line with a directory may hold the text whatever the callback says.
    const Case cases[] = {
        {"in a description, other case", "FOO.ZIP  A Fine Utility\r\n", "fine util", false, true},
        {"in a name", "FOO.ZIP  A Fine Utility\r\n", "o.zi", false, true},
        {"blanks around it, as a filled name gives", "FOO.ZIP\r\n", " .zip   ", false, true},
        {"nowhere", "FOO.ZIP  A Fine Utility\r\n", "editor", false, false},
        {"across a line end", "FOO.ZIP  A Fine\r\n + Utility\r\n", "fine + utility", false, false},
        {"every comment is named COMMENTS", "-- none here\r\n", "omment", false, true},
        {"all blanks", "FOO.ZIP  A Fine Utility\r\n", "   ", false, true},
        {"an absolute name, normalised", "C:\\A\\..\\B.ZIP desc\r\n", "c:\\b.zip", false, true},
        {"a rooted name", "/pub/../B.ZIP desc\r\n", "/b.zip", false, true},
        {"a colon elsewhere is no drive", "FOO.ZIP Note: a\r\n", "bar", false, false},
        {"a wildcard line, no such file", "PIC*.GIF pictures\r\n", "pica", false, false},
        {"a wildcard line, the file there", "PIC*.GIF pictures\r\n", "pica", true, true},
        {"a wildcard line with a directory", "SUB\\PIC*.GIF pictures\r\n", "pica", false, true},
        {"a Kelvin sign folds to k", "FOO.ZIP \xe2\x84\xaa desc\r\n", "k desc", false, true},
        {"code page 437 letters", "FOO.ZIP Caf\x82\r\n", "caf\xc3\xa9", false, true},
        {"an accent an ASCII list cannot hold", "FOO.ZIP Cafe\r\n", "caf\xc3\xa9", false, false},
    };
    for (const Case& c : cases) {
        // The sieve is built from the typed text after foldedForSearch, the same folding the
        // random test gives entryMatches.
        const LocateSieve sieve(text::foldedForSearch(c.typed));
        EXPECT_EQ(sieve.mayHold(c.list, c.directoryHolds ? std::function<bool()>(always)
                                                         : std::function<bool()>(never)),
                  c.mayHold)
            << c.what;
    }
}

// Random lists of the bytes that matter to the reading (blanks, line ends,
// the end mark, wildcards, separators, drive colons, high bytes) and random
// texts, some taken from the list: wherever the sieve passes over a list,
// the full reading finds no entry that holds the text.
TEST(LocateSieve, NeverPassesOverAListWithAMatch) {
    testing::TempTree tree;
    AreaTable areas(1);
    // The area holds PICAB.GIF and Zeta.txt, so a random wildcard line can match a real file.
    areas[0].downloadDir = tree.makeDirectory("area");
    tree.write("area/PICAB.GIF", "1");
    tree.write("area/Zeta.txt", "1");
    AppConfig config;
    // '+' is set as the continuation character and also appears in the random alphabet, so
    // continued descriptions do occur.
    config.ExtendedDesc = '+';
    testing::RecordingMessages messages;
    // The fixed seed makes every run draw the same lists, so a failure can be repeated.
    std::mt19937 random(29);
    // High bytes send a list to the reading: only every third list has some.
    const std::string_view ascii = "aAbBzZ0.*?\\/:- + -\r\n\n\x1aPICGIFcomments";
    const std::string_view highBytes = "\x82\x90\xc3\xa9\xe2\x84\xaa";
    const auto pick = [&](std::size_t most, bool high) {
        const std::string alphabet = std::string(ascii) + std::string(high ? highBytes : "");
        std::string text;
        // The length is below `most` and may be 0, so empty lists and empty texts are drawn too.
        const std::size_t length = random() % most;
        for (std::size_t i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        return text;
    };
    // One byte buffer is passed to every areaMayHold call across all rounds.
    std::string bytes;
    int passedOver = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string list = pick(60, round % 3 == 0);
        std::string typed = pick(6, round % 5 == 0);
        // On even rounds the text is a slice of up to 5 bytes cut from the list itself, so texts
        // that do appear are common.
        if (round % 2 == 0 && !list.empty()) {
            const std::size_t from = random() % list.size();
            typed = list.substr(from, 1 + random() % 5);
        }
        tree.write("area/files.bbs", list);
        const std::string folded = text::foldedForSearch(typed);
        const LocateSieve sieve(folded);
        // When the sieve says the list may hold the text, there is no claim to check.
        if (areaMayHold(sieve, areas[0], config, bytes)) {
            continue;
        }
        ++passedOver;
        filelist::FileList read;
        filelist::readFileList(read, 0, false, areas, config, messages);
        for (const filelist::FileEntry& entry : read.entries) {
            ASSERT_FALSE(entryMatches(entry, folded))
                << "list \"" << list << "\", text \"" << typed << "\", entry " << entry.name;
        }
    }
    // At least 200 of the 3000 rounds must be passed over, or the check above would prove little.
    EXPECT_GT(passedOver, 200) << "the sieve should pass over most lists without the text";
}

// A list beyond MaxListSize is left to the reading, which refuses it: the
// sieve never holds its bytes.
TEST(LocateSieve, AListBeyondMaxListSizeIsNotRead) {
    testing::TempTree tree;
    AreaTable areas(1);
    areas[0].downloadDir = tree.makeDirectory("area");
    // The list is 3 << 20, that is 3145728 bytes, against a MaxListSize of 1.
    tree.write("area/files.bbs", std::string(std::size_t{3} << 20, 'x'));
    AppConfig config;
    config.MaxListSize = 1;
    std::string bytes;
    // The sieve answers "may hold" and leaves the buffer empty, so the list's bytes are never
    // loaded.
    EXPECT_TRUE(areaMayHold(LocateSieve("zzz"), areas[0], config, bytes));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace quorbel::search
