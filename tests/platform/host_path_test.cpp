/*
 * Tests how drive-letter paths with backslashes map to host paths, and the helpers that work on
 * path text alone. hostPath replaces a mapped drive with its directory and turns backslashes into
 * slashes. It also gives each existing component its on-disk case, keeping the given spelling
 * where nothing exists. parseDriveMapping reads a letter, a colon and a directory.
 */
#include "platform/files/host_path.hpp"

#include <gtest/gtest.h>

#include "platform/files/path_text.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::platform {
namespace {

TEST(HostPath, MapsDrivesSeparatorsAndCase) {
    testing::TempTree tree;
    tree.write("bbs/Files/New/FOO.ZIP", "x");
    tree.write("bbs/files.bbs", "x");
    tree.write("bbs/FILES.BBS", "y");  // two matches: the first in name order wins
    const std::string root = tree.root();
    // Only drive C is mapped, to the bbs directory under the tree root.
    const DriveMap drives{{'C', root + "/bbs"}};

    struct Case {
        std::string path;
        std::string expected;
    };
    // The drive letter matches in either case. MISSING.ZIP keeps its spelling while its parents
    // still get the disk's case, and an exact name wins over one differing only in case. "C:"
    // alone gives the mapped directory, an unmapped drive loses its letter and colon, and a
    // relative path only has its separators turned.
    const Case cases[] = {
        {"C:\\FILES\\NEW\\foo.zip", root + "/bbs/Files/New/FOO.ZIP"},
        {"c:\\Files\\New\\FOO.ZIP", root + "/bbs/Files/New/FOO.ZIP"},
        {"C:/files/new/", root + "/bbs/Files/New/"},
        {root + "\\bbs\\files\\new\\Foo.Zip", root + "/bbs/Files/New/FOO.ZIP"},
        {root + "/bbs/files/NEW/MISSING.ZIP", root + "/bbs/Files/New/MISSING.ZIP"},
        {root + "/bbs/Files.bbs", root + "/bbs/FILES.BBS"},
        {root + "/bbs/files.bbs", root + "/bbs/files.bbs"},
        {"C:", root + "/bbs"},
        {"D:\\FILES\\X", "/FILES/X"},  // an unmapped drive is dropped
        {"relative\\name", "relative/name"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hostPath(c.path, drives), c.expected) << c.path;
    }
}

TEST(DriveMapping, ParsesLetterColonDirectory) {
    DriveMapping mapping;
    // The letter is upper-cased, spaces after the colon are skipped and a trailing slash is
    // dropped. A letter without a directory, or a directory without a letter, is rejected.
    EXPECT_TRUE(parseDriveMapping("e:   /mnt/e/", mapping));
    EXPECT_EQ(mapping.drive, 'E');
    EXPECT_EQ(mapping.directory, "/mnt/e");
    EXPECT_FALSE(parseDriveMapping("E:", mapping));
    EXPECT_FALSE(parseDriveMapping("/mnt/e", mapping));
}

TEST(PathText, FinalComponentAndAbsolute) {
    EXPECT_EQ(finalComponent("C:\\FILES\\FOO.ZIP"), "FOO.ZIP");
    EXPECT_EQ(finalComponent("/srv/files/foo.zip"), "foo.zip");
    EXPECT_EQ(finalComponent("C:FOO.ZIP"), "FOO.ZIP");
    EXPECT_EQ(finalComponent("FOO.ZIP"), "FOO.ZIP");
    // A leading slash or backslash makes a path absolute, and so does a drive letter even with no
    // separator after it.
    EXPECT_TRUE(isAbsolutePath("\\FILES"));
    EXPECT_TRUE(isAbsolutePath("/srv"));
    EXPECT_TRUE(isAbsolutePath("d:FILES"));
    EXPECT_FALSE(isAbsolutePath("FILES\\X"));
}

TEST(PathText, WildcardsMatchWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // ? stands for exactly one character and * for any run including none, so FOO?.ZIP needs a
    // character before the dot.
    const Case cases[] = {
        {"*.LZH", "only1.lzh", true},
        {"*.zip", "a.lzh", false},
        {"*.*", "README", true},
        {"FOO?.ZIP", "foo1.zip", true},
        {"FOO?.ZIP", "foo.zip", false},
        {"*", "x", true},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        // A `.*` tail also matches a name without an extension.
        {"FOO.*", "foo", true},
        {"FOO.*", "FOO.ZIP", true},
        {"FOO.*", "FOOD", false},
        {"FOO.*", "FOOD.ZIP", false},
        {"F?O.*", "fxo", true},
        {"FOO.Z*", "FOO", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST(PathText, FixedPrefixIsWhatEveryMatchBeginsWith) {
    struct Case {
        const char* pattern;
        const char* prefix;
    };
    // The prefix stops at the first ? or *, and a dot right before a final * is dropped because
    // FOO.* also matches a bare FOO. ".*" gives an empty prefix, while "A.B.*" keeps its inner
    // dot.
    const Case cases[] = {
        {"FOO.*", "FOO"},       {"FOO.Z*", "FOO.Z"}, {"FOO?.ZIP", "FOO"}, {"*.*", ""},
        {"FOO.ZIP", "FOO.ZIP"}, {".*", ""},          {"A.B.*", "A.B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wildcardFixedPrefix(c.pattern), c.prefix) << c.pattern;
    }
}

}  // namespace
}  // namespace quorbel::platform
