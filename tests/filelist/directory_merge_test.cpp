// The directory merge on a real directory: which entries learn their file's
// date, size and read-only state, and which stay offline.
#include "filelist/directory_merge.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "area_fixture.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/list_edits.hpp"
#include "platform/files/file_system.hpp"
#include "support/local_noon.hpp"

namespace quorbel::filelist {
namespace {

namespace fs = std::filesystem;
using testing::AreaFixture;

TEST(DirectoryMerge, MatchesWithoutCaseFirstOccurrenceOnly) {
    AreaFixture area;
    area.tree.write("files/FOO.ZIP", std::string(2048, 'f'));
    area.tree.write("files/bar.arj", std::string(5, 'b'));
    area.tree.write("files/ORPHAN.ZIP", "not listed");
    // A fixed modification time makes the date column predictable; touchFile returning 0 is taken
    // as success.
    EXPECT_EQ(platform::touchFile(area.tree.path("files/FOO.ZIP"), testing::localNoon(1995, 3, 5)),
              0);
    EXPECT_EQ(platform::touchFile(area.tree.path("files/bar.arj"), testing::localNoon(2003, 3, 5)),
              0);
    // The list names foo.zip twice in different case. Only the first line to meet FOO.ZIP gets its
    // date and size; the later Foo.Zip stays offline. ORPHAN.ZIP is on disk but not listed, so the
    // four lines read still give exactly four entries.
    area.writeList("foo.zip first\r\n - comment\r\nBAR.ARJ bar\r\nFoo.Zip again\r\n");
    ASSERT_EQ(area.read(), 4);
    const auto& e = area.list.entries;
    // With the fixture's default American order the month comes first and the year has two digits:
    // a file dated 5 March 1995 shows as 03/05/95.
    EXPECT_EQ(e[0].dateText, "03/05/95");
    // Sizes are right-aligned in a seven-character column: 2048 is preceded by three blanks.
    EXPECT_EQ(e[0].sizeText, "   2048");
    EXPECT_EQ(e[0].status, kPresent);
    EXPECT_EQ(e[1].status, kComment);
    EXPECT_EQ(e[2].dateText, "03/05/03");
    EXPECT_EQ(e[2].sizeText, "      5");
    // The second spelling of the same file stays offline, and its date column holds the offline
    // marker instead of a date.
    EXPECT_EQ(e[3].status, kOffline);
    EXPECT_EQ(e[3].dateText, "OFFLINE ");
    // The total is given in kilobytes, in parentheses after a leading blank.
    EXPECT_EQ(area.list.totalText, " (2k)");

    // With American_date off, a fresh read puts the day first: the same 1995 file now shows
    // 05/03/95.
    area.config.American_date = false;
    area.read();
    EXPECT_EQ(area.list.entries[0].dateText, "05/03/95");
}

// A name starting with a dot counts as hidden and stays offline. A file without owner write
// permission is marked read-only. A directory that carries a listed name is no file and stays
// offline.
TEST(DirectoryMerge, HiddenFilesAreOfflineAndReadOnlyFilesMarked) {
    AreaFixture area;
    area.tree.write("files/.hidden.zip", "h");
    area.tree.write("files/LOCKED.ZIP", "l");
    area.tree.makeDirectory("files/SUBDIR.ZIP");
    fs::permissions(area.tree.path("files/LOCKED.ZIP"), fs::perms::owner_write,
                    fs::perm_options::remove);
    area.writeList(".hidden.zip h\nLOCKED.ZIP l\nSUBDIR.ZIP a directory\n");
    area.read();
    EXPECT_EQ(area.list.entries[0].status, kOffline);
    EXPECT_EQ(area.list.entries[1].status, kReadOnly);
    EXPECT_EQ(area.list.entries[2].status, kOffline);
}

// With dup.zip and DUP.ZIP both on disk, the entry spelled DUP.ZIP takes the 3072-byte DUP.ZIP.
// The total counts only that one file (3k, not 4k).
TEST(DirectoryMerge, TwoFilesDifferingInCaseGoToTheSameSpelling) {
    AreaFixture area;
    area.tree.write("files/dup.zip", std::string(1024, 'x'));
    area.tree.write("files/DUP.ZIP", std::string(3072, 'x'));
    area.writeList("DUP.ZIP the upper-case one\n");
    area.read();
    EXPECT_EQ(area.list.entries[0].sizeText, "   3072");
    EXPECT_EQ(area.list.totalText, " (3k)");
}

// When a file's last-write date has zero in the packed year bits, the merge shows the creation
// date instead. The file was created during the test, so that date is today's.
TEST(DirectoryMerge, OldDateShowsTheCreationDate) {
    AreaFixture area;
    const std::string path = area.tree.write("files/OLD.ZIP", "old");
    EXPECT_EQ(platform::touchFile(path, testing::localNoon(1975, 6, 1)), 0);
    const auto found = platform::findFile(path);
    ASSERT_TRUE(found.has_value());
    // The bits from the ninth upward hold the packed year; the test depends on 1975 leaving them
    // zero.
    ASSERT_EQ(found->lastWriteDate >> 9, 0);
    // Where the file system reports no birth time, the creation date's year bits are zero as well,
    // and the case cannot be shown.
    if ((found->creationDate >> 9) == 0) {
        GTEST_SKIP() << "this file system keeps no birth time";
    }
    area.writeList("OLD.ZIP old\n");
    area.read();
    // Passing true asks for the American layout, which matches the fixture's default.
    EXPECT_EQ(area.list.entries[0].dateText,
              formatFileDate(platform::packDate(platform::currentTime()), true));
}

// A listed name with a directory part is looked up on its own, not in the download directory's
// listing. This holds for a relative name (SUB\IN.ZIP, below the download directory) and for an
// absolute one. An absolute name listed twice gives both entries its size, unlike a plain name's
// second occurrence.
TEST(DirectoryMerge, NamesWithADirectoryAreLookedUpAlone) {
    AreaFixture area;
    area.tree.write("files/SUB/IN.ZIP", "12345678");
    const std::string elsewhere = area.tree.write("other/ABS.ZIP", "1234");
    area.writeList("SUB\\IN.ZIP in a subdirectory\n" + elsewhere + " absolute\n" + elsewhere +
                   " twice\n");
    area.read();
    EXPECT_EQ(area.list.entries[0].sizeText, "      8");
    EXPECT_EQ(area.list.entries[1].sizeText, "      4");
    EXPECT_EQ(area.list.entries[2].sizeText, "      4");
}

// Even when the download directory does not exist, the entry read from the list is kept, offline,
// and the total is zero.
TEST(DirectoryMerge, MissingDirectoryLeavesEverythingOffline) {
    AreaFixture area;
    area.areas[0].listPath = area.tree.write("lists/AREA.LST", "A.ZIP a\n");
    area.areas[0].downloadDir = area.tree.path("gone");
    ASSERT_EQ(area.read(), 1);
    EXPECT_EQ(area.list.entries[0].status, kOffline);
    EXPECT_EQ(area.list.totalText, " (0k)");
}

// A wildcard line turns into one entry per matching file, in the listing's order (B.ZIP before
// a.zip). All members share one pattern object and one description. Z.TXT matches nothing and
// stays a single entry.
TEST(DirectoryMerge, WildcardGroupIsReadAndWrittenBackOnce) {
    AreaFixture area;
    area.tree.write("files/B.ZIP", "bb");
    area.tree.write("files/a.zip", "a");
    area.tree.write("files/c.txt", "c");
    area.writeList("-- top --\n*.ZIP  every zip\nZ.TXT z\n");
    ASSERT_EQ(area.read(), 4);
    const auto& e = area.list.entries;
    // Member names are filled with blanks to 13 characters.
    EXPECT_EQ(e[1].name, "B.ZIP        ");
    EXPECT_EQ(e[2].name, "a.zip        ");
    EXPECT_EQ(e[1].description, " every zip");
    EXPECT_EQ(e[2].description, " every zip");
    ASSERT_NE(e[1].pattern, nullptr);
    // Group membership is tested by comparing the pattern pointers, not the pattern text.
    EXPECT_EQ(e[1].pattern, e[2].pattern);
    EXPECT_EQ(*e[1].pattern, "*.ZIP");
    EXPECT_EQ(e[1].sizeText, "      2");
    EXPECT_EQ(e[2].sizeText, "      1");
    static_cast<void>(area.save());
    // The wildcard line is written once, with its own spacing. The unmatched Z.TXT is rewritten
    // with its name filled to 13 characters.
    EXPECT_EQ(area.listBytes(), "-- top --\n*.ZIP  every zip\nZ.TXT         z\n");

    // Removing the members one by one: the last one becomes the line again.
    removeEntry(area.list, 1);
    // After one member is removed, the other is still a group member, so the count drops only from
    // 4 to 3.
    ASSERT_EQ(area.list.count(), 3);
    ASSERT_NE(area.list.entries[1].pattern, nullptr);
    removeEntry(area.list, 1);
    // Removing the last member does not shrink the list; that entry turns back into the wildcard
    // line itself, offline and with no pattern.
    ASSERT_EQ(area.list.count(), 3);
    EXPECT_EQ(area.list.entries[1].name, "*.ZIP        ");
    EXPECT_EQ(area.list.entries[1].pattern, nullptr);
    EXPECT_EQ(area.list.entries[1].status, kOffline);
    static_cast<void>(area.save());
    area.read();
    // The files are still on disk, so reading the saved list expands *.ZIP into two members again.
    ASSERT_EQ(area.list.count(), 4);
    EXPECT_NE(area.list.entries[1].pattern, nullptr);
    const std::string once = area.listBytes();
    static_cast<void>(area.save());
    // A second save of the list just read writes the same bytes.
    EXPECT_EQ(area.listBytes(), once);
}

// An extended line under a wildcard line belongs to the whole group. After the members swap
// places, the save still writes the line and its extended line once, exactly as read.
TEST(DirectoryMerge, ExtendedLinesOfAWildcardLineStayWithTheLine) {
    AreaFixture area;
    area.config.ExtendedDesc = '|';
    area.tree.write("files/one.gif", "1");
    area.tree.write("files/two.gif", "2");
    area.writeList("*.GIF pictures\r\n | more about them\r\n");
    area.read();
    ASSERT_EQ(area.list.count(), 2);
    // Whichever member comes first after a sort writes the line.
    std::swap(area.list.entries[0], area.list.entries[1]);
    static_cast<void>(area.save());
    EXPECT_EQ(area.listBytes(), "*.GIF pictures\r\n | more about them\r\n");
}

TEST(DirectoryMerge, WildcardWithADirectoryKeepsIt) {
    AreaFixture area;
    area.tree.write("pics/x.gif", "x");
    area.tree.write("files/SUB/y.gif", "yy");
    area.tree.write("files/y.gif", "a different file of the same name");
    const std::string absolute = area.tree.path("pics") + "/*.gif";
    area.writeList(absolute + " pictures\nSUB\\*.GIF below\n");
    area.read();
    ASSERT_EQ(area.list.count(), 2);
    // fileNameOf gives the name without its blank fill.
    EXPECT_EQ(fileNameOf(area.list.entries[0].name), area.tree.path("pics") + "/x.gif");
    EXPECT_EQ(area.list.entries[0].sizeText, "      1");
    // The relative member keeps the list's backslash together with the file's own lower-case
    // spelling.
    EXPECT_EQ(fileNameOf(area.list.entries[1].name), "SUB\\y.gif");
    EXPECT_EQ(area.list.entries[1].sizeText, "      2");
    static_cast<void>(area.save());
    EXPECT_EQ(area.listBytes(), absolute + " pictures\nSUB\\*.GIF below\n");
}

// A pattern finds the same names in the download directory (looked up in its
// sorted names) as in a directory below it (found by the general finder).
TEST(DirectoryMerge, WildcardFindsTheSameNamesHereAndBelow) {
    // Each case pairs a pattern with the names expected, in listing order. Upper case sorts before
    // lower case, and FOO.ZIP comes before FOOD.ZIP because '.' is below 'D'. Both "*.*" and
    // "FOO.*" also match names without a dot.
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"FOO.*", {"FOO", "FOO.ZIP", "foo.txt"}},
        {"*.*", {"BAR", "FOO", "FOO.ZIP", "FOOD.ZIP", "files.bbs", "foo.txt"}},
        {"FOO*", {"FOO", "FOO.ZIP", "FOOD.ZIP", "foo.txt"}},
        {"FOO?.ZIP", {"FOOD.ZIP"}},
        {"foo.z*", {"FOO.ZIP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        AreaFixture area;
        // Every name exists both in the download directory and in SUB below it.
        for (const char* name : {"FOO", "FOO.ZIP", "foo.txt", "FOOD.ZIP", "BAR"}) {
            area.tree.write(std::string("files/") + name, "x");
            area.tree.write(std::string("files/SUB/") + name, "x");
        }
        // The same names in both directories, the list's own file included.
        area.tree.write("files/SUB/files.bbs", "");
        // The same pattern appears twice, once bare and once under SUB.
        area.writeList(std::string(c.pattern) + " here\nSUB\\" + c.pattern + " below\n");
        area.read();
        std::vector<std::string> here;
        std::vector<std::string> below;
        for (const FileEntry& entry : area.list.entries) {
            const std::string name(fileNameOf(entry.name));
            if (name.starts_with("SUB\\")) {
                below.push_back(name.substr(4));
            } else {
                here.push_back(name);
            }
        }
        // Both lookups must give the same names in the same order.
        EXPECT_EQ(here, c.names);
        EXPECT_EQ(below, c.names);
    }
}

}  // namespace
}  // namespace quorbel::filelist
