// DupeCheckContent on real files: identical uploads under one name, equal
// sizes with other bytes, another size, a file that cannot be read and one
// that is missing; and the marks in quorbel.dup.
#include "search/content_check.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <map>

#include "filelist/entry_texts.hpp"
#include "search/duplicate_search.hpp"
#include "support/binary_run.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::search {
namespace {

TEST(CompareContents, EachFileOfANameIsIdenticalDifferentOrUnknown) {
    testing::TempTree tree;
    AreaTable areas;
    // The contents of FOO.ZIP in each area; "-" for no file.
    const std::vector<std::string> contents = {"same bytes",   "same bytes", "diff bytes",
                                               "another size", "-",          ""};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        AreaRecord area;
        area.areaName = "A" + std::to_string(i);
        area.downloadDir = tree.makeDirectory("a" + std::to_string(i));
        tree.write("a" + std::to_string(i) + "/files.bbs", "FOO.ZIP some upload\r\n");
        if (contents[i] != "-") {
            tree.write("a" + std::to_string(i) + "/FOO.ZIP", contents[i]);
        }
        areas.push_back(area);
    }
    // Area 6: a file that is listed with a size but cannot be read (even by
    // root), of the size of area 5's empty file.
    AreaRecord unreadable;
    unreadable.areaName = "A6";
    unreadable.downloadDir = tree.makeDirectory("a6");
    tree.write("a6/files.bbs", "FOO.ZIP some upload\r\n");
    ASSERT_EQ(::symlink("/proc/self/mem", tree.path("a6/FOO.ZIP").c_str()), 0);
    areas.push_back(unreadable);
    // Another name, whose only files hold the bytes of area 0's FOO.ZIP:
    // groups are compared within themselves only.
    tree.write("a0/files.bbs", "FOO.ZIP some upload\r\nBAR.ZIP other\r\n");
    tree.write("a1/files.bbs", "FOO.ZIP some upload\r\nBAR.ZIP other\r\n");
    tree.write("a0/BAR.ZIP", "same bytes");
    tree.write("a1/BAR.ZIP", "SAME BYTES");

    AppConfig config;
    testing::RecordingMessages messages;
    CombinedEntries combined;
    combineAreas(combined, {0, 1, 2, 3, 4, 5, 6}, areas, config, messages);
    filelist::FileList duplicates = keepDuplicates(std::move(combined), duplicateRules(config));
    addFileInformation(duplicates, areas, config);
    const std::vector<ContentMatch> found = compareContents(duplicates, config);
    ASSERT_EQ(found.size(), duplicates.entries.size());
    std::map<std::string, char> marks;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const filelist::FileEntry& entry = duplicates.entries[i];
        marks[std::string(filelist::baseName(filelist::fileNameOf(entry.name))) + "@" +
              std::to_string(entry.areaIndex)] = static_cast<char>(found[i]);
    }
    const std::map<std::string, char> expected = {
        {"FOO.ZIP@0", '='}, {"FOO.ZIP@1", '='}, {"FOO.ZIP@2", '#'},
        {"FOO.ZIP@3", '#'}, {"FOO.ZIP@4", '?'}, {"FOO.ZIP@5", '#'},
        {"FOO.ZIP@6", '?'}, {"BAR.ZIP@0", '#'}, {"BAR.ZIP@1", '#'},
    };
    EXPECT_EQ(marks, expected);
}

TEST(CompareContents, TheListingMarksEachCopyAfterItsSize) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE GENERIC\nsysinfo areas.lst\nDupeCheckContent yes\n");
    tree.write("areas.lst",
               "AREACOUNT 3\nAB1 one one/files.bbs First\n"
               "AB2 two two/files.bbs Second\nAB3 three three/files.bbs Third\n");
    tree.write("one/files.bbs", "FOO.ZIP first\n");
    tree.write("two/files.bbs", "FOO.ZIP second\n");
    tree.write("three/files.bbs", "FOO.ZIP third\n");
    tree.write("one/FOO.ZIP", "identical");
    tree.write("two/FOO.ZIP", "identical");
    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-dupelist"});
    ASSERT_EQ(run.status, 0);
    const std::string listing = tree.read("quorbel.dup");
    EXPECT_NE(listing.find("AB1  FOO.ZIP "), std::string::npos);
    EXPECT_NE(listing.find("      9= first\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("      9= second\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("OFFLINE        ? third\r\n"), std::string::npos) << listing;
}

}  // namespace
}  // namespace quorbel::search
