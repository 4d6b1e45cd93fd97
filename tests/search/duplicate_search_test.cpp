/*
 * Tests the duplicate search on entries made in memory and on real temporary lists. keepDuplicates
 * groups entries by their name key under the two DuplicateRules switches, and it never counts
 * comment lines. addFileInformation turns names into full paths and fills in size and date texts.
 * keepListedDuplicates, run on ListedArea reads, must give the same entries in the same order as
 * combineAreas followed by keepDuplicates. fileEntry and survivors build entries and reduce the
 * results to "NAME@area" strings for comparison.
 */
#include "search/duplicate_search.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "filelist/entry_texts.hpp"
#include "filelist/listed_area.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::search {
namespace {

// Every entry gets the same description, "desc", so only its name and area set it apart.
filelist::FileEntry fileEntry(std::string name, std::int32_t area) {
    filelist::FileEntry entry;
    entry.name = filelist::fillName(name);
    entry.description = "desc";
    entry.areaIndex = area;
    return entry;
}

// "NAME@area" for each entry left, in order.
std::vector<std::string> survivors(const std::vector<filelist::FileEntry>& input,
                                   DuplicateRules rules) {
    // CombinedEntries is built straight from the given entries, with no area read from disk.
    const filelist::FileList list = keepDuplicates(CombinedEntries{input}, rules);
    std::vector<std::string> left;
    for (const auto& entry : list.entries) {
        // fileNameOf keeps the name as given, directory included, which is why the "directories do
        // not matter" case expects full names.
        left.push_back(std::string(filelist::fileNameOf(entry.name)) + "@" +
                       std::to_string(entry.areaIndex));
    }
    return left;
}

TEST(KeepDuplicates, IdentificationRules) {
    using Names = std::vector<std::string>;
    // The first field of DuplicateRules is ignoreExtension and the second is ignoreSameArea, as
    // the trace in KeepListedDuplicates prints them.
    const DuplicateRules sameAreaOn{true, true};
    const DuplicateRules sameAreaOff{true, false};
    const DuplicateRules extensionsCount{false, true};
    struct Case {
        const char* what;
        std::vector<filelist::FileEntry> entries;
        DuplicateRules rules;
        Names expected;
    };
    // With same-area entries ignored, a group is dropped only when all its entries share one area.
    // If any entry reaches another area, the whole run is kept, including entries from the same
    // area. Output order is not input order: FOO.ARJ@2 comes before FOO.ZIP@1. Several dots: A.B
    // gives the key "a", A.B.ZIP gives "a.b" and A.ZIP gives "a", so A.B@1 and A.ZIP@2 are kept
    // and A.B.ZIP is left alone. The long-name case checks that names sharing their first eight
    // bytes are still told apart after them.
    const Case cases[] = {
        {"across areas",
         {fileEntry("FOO.ZIP", 1), fileEntry("BAR.ZIP", 1), fileEntry("FOO.ZIP", 2)},
         sameAreaOn,
         Names{"FOO.ZIP@1", "FOO.ZIP@2"}},
        {"twice in one area, same area ignored",
         {fileEntry("FOO.ZIP", 1), fileEntry("FOO.ZIP", 1)},
         sameAreaOn,
         Names{}},
        {"twice in one area, same area counted",
         {fileEntry("FOO.ZIP", 1), fileEntry("FOO.ZIP", 1)},
         sameAreaOff,
         Names{"FOO.ZIP@1", "FOO.ZIP@1"}},
        {"run whose first area recurs stays: it reaches another area",
         {fileEntry("FOO.ZIP", 1), fileEntry("FOO.ZIP", 1), fileEntry("FOO.ZIP", 2)},
         sameAreaOn,
         Names{"FOO.ZIP@1", "FOO.ZIP@1", "FOO.ZIP@2"}},
        {"three in one area, same area ignored",
         {fileEntry("FOO.ZIP", 3), fileEntry("foo.zip", 3), fileEntry("FOO.ZIP", 3)},
         sameAreaOn,
         Names{}},
        {"run whose first area is alone stays",
         {fileEntry("FOO.ZIP", 1), fileEntry("FOO.ZIP", 2), fileEntry("FOO.ZIP", 2)},
         sameAreaOn,
         Names{"FOO.ZIP@1", "FOO.ZIP@2", "FOO.ZIP@2"}},
        {"extensions ignored",
         {fileEntry("FOO.ZIP", 1), fileEntry("FOO.ARJ", 2)},
         sameAreaOn,
         Names{"FOO.ARJ@2", "FOO.ZIP@1"}},
        {"extensions compared",
         {fileEntry("FOO.ZIP", 1), fileEntry("FOO.ARJ", 2)},
         extensionsCount,
         Names{}},
        {"case does not matter",
         {fileEntry("foo.zip", 1), fileEntry("FOO.ZIP", 2)},
         sameAreaOn,
         Names{"foo.zip@1", "FOO.ZIP@2"}},
        {"directories do not matter",
         {fileEntry("/srv/a/FOO.ZIP", 1), fileEntry("C:\\FILES\\FOO.ZIP", 2)},
         sameAreaOn,
         Names{"/srv/a/FOO.ZIP@1", "C:\\FILES\\FOO.ZIP@2"}},
        {"names with several dots group by their key",
         {fileEntry("A.B", 1), fileEntry("A.B.ZIP", 1), fileEntry("A.ZIP", 2)},
         sameAreaOn,
         Names{"A.B@1", "A.ZIP@2"}},
        {"one entry keeps nothing", {fileEntry("FOO.ZIP", 1)}, sameAreaOn, Names{}},
        {"UTF-8 names fold by Unicode case folding",
         {fileEntry("\xC3\x89T\xC3\x89.ZIP", 1), fileEntry("BAR.ZIP", 1),
          fileEntry("\xC3\xA9t\xC3\xA9.zip", 2)},
         sameAreaOn,
         Names{"\xC3\x89T\xC3\x89.ZIP@1", "\xC3\xA9t\xC3\xA9.zip@2"}},
        {"a code page 437 name and a UTF-8 one of the same letters",
         {fileEntry("\x90T\x90.ZIP", 1), fileEntry("\xC3\xA9t\xC3\xA9.zip", 2),
          fileEntry("ETE.ZIP", 3)},
         sameAreaOn,
         Names{"\x90T\x90.ZIP@1", "\xC3\xA9t\xC3\xA9.zip@2"}},
        {"long names beyond the eight bytes the order looks at first",
         {fileEntry("\xC3\x89T\xC3\x89-ARCHIVE-ONE.ZIP", 1),
          fileEntry("\xC3\xA9t\xC3\xA9-archive-one.zip", 2),
          fileEntry("\xC3\xA9t\xC3\xA9-archive-two.zip", 2)},
         sameAreaOn,
         Names{"\xC3\x89T\xC3\x89-ARCHIVE-ONE.ZIP@1", "\xC3\xA9t\xC3\xA9-archive-one.zip@2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(survivors(c.entries, c.rules), c.expected) << c.what;
    }
}

// Two comment lines with the same text in different areas are never grouped. File lines named
// COMMENTS in areas 3 and 4 are grouped as any other name.
TEST(KeepDuplicates, CommentsAreNeverDuplicates) {
    std::vector<filelist::FileEntry> entries{filelist::makeCommentEntry(" same comment", 1),
                                             filelist::makeCommentEntry(" same comment", 2),
                                             fileEntry("COMMENTS", 3), fileEntry("COMMENTS", 4)};
    EXPECT_EQ(survivors(entries, {true, true}),
              (std::vector<std::string>{"COMMENTS@3", "COMMENTS@4"}))
        << "a file line named COMMENTS is an ordinary file";
}

// FOO.ZIP is 5 bytes in area 0's directory and Bar.Zip is 3 bytes in area 1's. Each listed name is
// looked up there whatever its case.
TEST(AddFileInformation, FullPathsAndFilesFoundWithoutRegardToCase) {
    testing::TempTree tree;
    tree.write("one/FOO.ZIP", "12345");
    tree.write("two/Bar.Zip", "123");
    AreaTable areas(2);
    areas[0].downloadDir = tree.path("one");
    areas[1].downloadDir = tree.path("two");
    filelist::FileList list;
    // The last entry gives an absolute path while its area is 1, so its file is taken from that
    // path rather than from area 1's directory.
    list.entries = {fileEntry("foo.zip", 0), fileEntry("BAR.ZIP", 1), fileEntry("GONE.ZIP", 1),
                    fileEntry(tree.path("one/FOO.ZIP"), 1)};
    addFileInformation(list, areas, AppConfig{});
    // The full path keeps the case of the listed name, "foo.zip", even though the file on disk is
    // FOO.ZIP.
    EXPECT_EQ(filelist::fileNameOf(list.entries[0].name), tree.path("one/foo.zip"));
    // A size text is right-aligned in seven columns: 5 bytes gives six blanks and "5".
    EXPECT_EQ(list.entries[0].sizeText, "      5");
    EXPECT_EQ(list.entries[1].sizeText, "      3");
    // GONE.ZIP has no file, so its date text reads "OFFLINE " with the trailing blank.
    EXPECT_EQ(list.entries[2].dateText, "OFFLINE ");
    EXPECT_EQ(filelist::fileNameOf(list.entries[3].name), tree.path("one/FOO.ZIP"))
        << "an absolute name stays as it is";
    EXPECT_EQ(list.entries[3].sizeText, "      5");
}

// The batch listing's lean search against the review screen's, on the same
// areas: the same duplicates, in the same order, with the same texts.
TEST(KeepListedDuplicates, FindsWhatTheReviewScreensSearchFinds) {
    testing::TempTree tree;
    AreaTable areas;
    // The lists mix the hard cases: another extension, a comment, two lines of one name in one
    // area, a wildcard line, a continued description, a control byte, a name with a directory, a
    // short extension and a closing end-of-file byte.
    const char* lists[] = {
        "FOO.ZIP first\r\nfoo.arj other extension\r\n-- comment\r\nSAME.ZIP once\r\n"
        "SAME.ZIP twice in one area\r\nPIC*.GIF pictures\r\n",
        "Foo.Zip second\r\n | continued\r\nA_LONG_KEY_NAME.ZIP long\r\nFOO.Z\x01 odd byte\r\n"
        "SUB/FOO.ZIP with a directory\r\n",
        "a_long_key_name.zip long again\r\nfoo.z plain\r\nFOO.ZIP third\r\npic1.gif a member "
        "again\r\n"
        "\x1a",
    };
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        AreaRecord area;
        area.areaName = "A" + std::to_string(i);
        area.downloadDir = tree.makeDirectory("a" + std::to_string(i));
        tree.write("a" + std::to_string(i) + "/files.bbs", lists[i]);
        areas.push_back(area);
    }
    // These two files give the PIC*.GIF line of area 0 files to match.
    tree.write("a0/PIC1.GIF", "1");
    tree.write("a0/PIC2.GIF", "2");
    AppConfig config;
    // '|' is the character the " | continued" line of area 1 starts with.
    config.ExtendedDesc = '|';
    testing::RecordingMessages messages;
    // The comparison runs under all four combinations of the two rules.
    for (const DuplicateRules rules : {DuplicateRules{true, true}, DuplicateRules{true, false},
                                       DuplicateRules{false, true}, DuplicateRules{false, false}}) {
        SCOPED_TRACE(std::to_string(rules.ignoreExtension) + std::to_string(rules.ignoreSameArea));
        // Both inputs are built again each round, because keepDuplicates and keepListedDuplicates
        // take them by move.
        CombinedEntries combined;
        combineAreas(combined, {0, 1, 2}, areas, config, messages);
        const filelist::FileList expected = keepDuplicates(std::move(combined), rules);
        AreaListings listed(areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) {
            listed[i].areaIndex = static_cast<std::int32_t>(i);
            listed[i].area = std::make_unique<filelist::ListedArea>();
            filelist::readListedArea(*listed[i].area, static_cast<std::int32_t>(i), areas, config,
                                     messages, false);
        }
        const filelist::FileList found = keepListedDuplicates(std::move(listed), rules);
        // A non-empty result keeps the comparison below from passing with nothing in it.
        ASSERT_FALSE(expected.entries.empty());
        ASSERT_EQ(found.entries.size(), expected.entries.size());
        for (std::size_t i = 0; i < found.entries.size(); ++i) {
            const filelist::FileEntry& a = found.entries[i];
            const filelist::FileEntry& b = expected.entries[i];
            // Name, description, area, status and date text must match; the size text is not
            // compared.
            EXPECT_EQ(a.name, b.name) << i;
            EXPECT_EQ(a.description, b.description) << i;
            EXPECT_EQ(a.areaIndex, b.areaIndex) << i;
            EXPECT_EQ(a.status, b.status) << i;
            EXPECT_EQ(a.dateText, b.dateText) << i;
        }
    }
}

// The key is the name after the last backslash, folded to lower case. Only the last extension is
// dropped when extensions are ignored: "archive.tar.gz" gives "archive.tar".
TEST(NameKey, FinalComponentUpToTheFirstBlankWithoutExtension) {
    EXPECT_EQ(nameKey(fileEntry("C:\\FILES\\Foo.Zip", 0), true), "foo");
    EXPECT_EQ(nameKey(fileEntry("C:\\FILES\\Foo.Zip", 0), false), "foo.zip");
    EXPECT_EQ(nameKey(fileEntry("README", 0), true), "readme");
    EXPECT_EQ(nameKey(fileEntry("archive.tar.gz", 0), true), "archive.tar");
}

}  // namespace
}  // namespace quorbel::search
