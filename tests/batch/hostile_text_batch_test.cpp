// Hostile text through every batch output: names of uploads and
// FILE_ID.DIZ texts that carry terminal controls (a window title, a screen
// clear, a device control string, DEL, the C1 CSI byte) reach standard
// output and standard error only as the screen's pictures, while the lists
// keep the bytes as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/archivers.hpp"
#include "support/binary_run.hpp"
#include "support/temp_tree.hpp"

namespace quorbel {
namespace {

struct HostileText {
    const char* what;
    std::string bytes;  // as an upload carries them
    std::string shown;  // as the screen shows them, in UTF-8
};

const std::vector<HostileText> kHostile = {
    {"window title", "\x1b]0;TITLE\x07", "\u2190]0;TITLE\u2022"},
    {"screen clear", "\x1b[2J", "\u2190[2J"},
    {"device control string", "\x1bP1$r\x1b\\", "\u2190P1$r\u2190\\"},
    {"DEL and backspace", "\x7f\x08", "\u2302\u25d8"},
    {"C1 CSI",
     "\x9b"
     "2J",
     "\u00a2"
     "2J"},
};

// Every byte is printable ASCII, a line feed or part of a UTF-8 character
// that is no C1 control: nothing a terminal would act on.
std::string firstControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' || (byte >= 32 && byte < 127)) {
            continue;
        }
        if (byte == 127 || byte < 32) {
            return "byte " + std::to_string(byte) + " at " + std::to_string(i);
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) {
            return "no UTF-8 at " + std::to_string(i);
        }
        if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            return "a C1 control at " + std::to_string(i);
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return "no UTF-8 at " + std::to_string(i);
            }
        }
        i += length - 1;
    }
    return {};
}

TEST(HostileTextInBatchModes, EveryOutputShowsTheBytesAndTheListsKeepThem) {
    testing::TempTree tree;
    tree.write("quorbel.cfg",
               "BBS_TYPE GENERIC\nsysinfo areas.lst\nAdopt ZIP\nDefDescription Default\n"
               "ExtendedDesc +\nStrip_High_ASCII no\nTouch_Adoptee no\n"
               "Zip_Extract unzip -o -C -qq\nTempDir " +
                   tree.makeDirectory("tmp") + "\n");
    tree.write("areas.lst",
               "AREACOUNT 2\nLISTED listed listed/files.bbs Listed\n"
               "ORPHANS orphans orphans/files.bbs Orphans\n");
    tree.makeDirectory("listed");
    tree.makeDirectory("orphans");
    std::string list;
    for (std::size_t i = 0; i < kHostile.size(); ++i) {
        const std::string number = std::to_string(i);
        tree.write("work/FILE_ID.DIZ", "Before" + kHostile[i].bytes + "After\r\n");
        // The same archive listed (for -file_id) and as an orphan (-adopt).
        ASSERT_TRUE(testing::makeArchive(tree.path("work"), tree.path("listed/L" + number + ".ZIP"),
                                         {"FILE_ID.DIZ"}));
        ASSERT_TRUE(testing::makeArchive(
            tree.path("work"), tree.path("orphans/O" + number + ".ZIP"), {"FILE_ID.DIZ"}));
        list += "L" + number + ".ZIP  old\r\n";
        // An orphan named with the text: adopted when a list line can hold
        // the name, otherwise reported.
        tree.write("orphans/N" + kHostile[i].bytes + ".ZIP", "x");
    }
    // A listed archive named with controls: -file_id prints its path.
    tree.write("work/FILE_ID.DIZ", "Plain\r\n");
    ASSERT_TRUE(
        testing::makeArchive(tree.path("work"), tree.path("listed/E\x1b[2J.ZIP"), {"FILE_ID.DIZ"}));
    list += "E\x1b[2J.ZIP  old\r\n";
    tree.write("listed/files.bbs", list);

    const testing::BinaryRun run = testing::runQuorbelBinary(
        tree.root(),
        {"-file_id", "-adopt", "-sort", "-allfiles", "-dupelist", "-x\x1b]0;TITLE\x07\x9b"});
    EXPECT_EQ(firstControl(run.output), "") << run.output;
    EXPECT_EQ(firstControl(run.errors), "") << run.errors;

    const std::string listed = tree.read("listed/files.bbs");
    const std::string orphans = tree.read("orphans/files.bbs");
    for (const HostileText& text : kHostile) {
        const std::string description = "Before" + text.shown + "After";
        std::size_t found = 0;
        for (std::size_t at = 0;
             (at = run.output.find(description + "\n", at)) != std::string::npos; ++at) {
            ++found;
        }
        EXPECT_EQ(found, 2u) << text.what << ": once for -file_id, once for -adopt\n" << run.output;
        const std::string name = "N" + text.shown + ".ZIP";
        EXPECT_TRUE(run.output.find("adopting file " + name + "\n") != std::string::npos ||
                    run.errors.find("cannot name the file\n" + name + "\n") != std::string::npos)
            << text.what << "\n"
            << run.output << run.errors;
        // The lists hold what the archives hold, byte for byte.
        const std::string stored = "Before" + text.bytes + "After\r\n";
        EXPECT_NE(listed.find(stored), std::string::npos) << text.what;
        EXPECT_NE(orphans.find(stored), std::string::npos) << text.what;
    }
    EXPECT_NE(run.output.find("\nlisted/E\u2190[2J.ZIP\nPlain\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("adopting file N\u00a22J.ZIP\n"), std::string::npos) << run.output;
    EXPECT_NE(orphans.find("N\x9b"
                           "2J.ZIP "),
              std::string::npos)
        << "a high byte stands in a list as it is";
    EXPECT_NE(run.errors.find("option: -x\u2190]0;TITLE\u2022\u00a2\n"), std::string::npos)
        << run.errors;
}

}  // namespace
}  // namespace quorbel
