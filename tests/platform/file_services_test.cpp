/*
 * Exercises the file services the program runs on the host file system: listing, packed dates,
 * deleting, copying, moving, renaming, replacing contents, temporary directories and files, and
 * reading or appending whole files. Each test builds its own files in a TempTree. It checks the
 * returned code, where 0 is success and a nonzero value is an errno or one of the codes
 * kDanglingLink and kNotRegularFile. It also checks that refused files are left as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/file_system.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/files/whole_file.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::platform {
namespace {

namespace fs = std::filesystem;

// Removes write permission for owner, group and others while keeping the read and execute bits;
// findFiles reports a file treated this way as readOnly.
void makeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(FindFiles, ReturnsNormalFilesOnly) {
    testing::TempTree tree;
    tree.write("area/FOO.ZIP", "12345");
    tree.write("area/.hidden", "x");
    tree.makeDirectory("area/SUBDIR");
    const std::string target = tree.write("elsewhere/real.txt", "abc");
    // A link to a regular file is found under the link's own name. A link to a directory, a dot
    // file and a subdirectory are not found, so exactly FOO.ZIP, LINK.TXT and RO.TXT remain.
    fs::create_symlink(target, tree.path("area/LINK.TXT"));
    fs::create_symlink(tree.path("elsewhere"), tree.path("area/DIRLINK"));
    makeReadOnly(tree.write("area/RO.TXT", "r"));

    std::vector<FoundFile> found = findFiles(tree.path("area"));
    // The order findFiles returns is not relied on: the result is sorted by name before indexing.
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "FOO.ZIP");
    EXPECT_EQ(found[0].size, 5u);
    EXPECT_FALSE(found[0].readOnly);
    EXPECT_EQ(found[1].name, "LINK.TXT");
    EXPECT_EQ(found[2].name, "RO.TXT");
    EXPECT_TRUE(found[2].readOnly);

    // The pattern matches without regard to case, so "*.zip" finds FOO.ZIP.
    ASSERT_EQ(findFiles(tree.path("area"), "*.zip").size(), 1u);
    // findFile gives nothing for a directory and an entry for a regular file.
    EXPECT_FALSE(findFile(tree.path("area/SUBDIR")).has_value());
    EXPECT_TRUE(findFile(tree.path("area/FOO.ZIP")).has_value());
}

TEST(PackedDates, DayMonthYearSince1980) {
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 9;
    when.tm_hour = 12;
    // tm_mon counts from 0 but the packed month counts from 1, so 2 becomes 3 in bits 5 to 8. The
    // day sits in bits 0 to 4, and the years since 1980 start at bit 9, here 44.
    EXPECT_EQ(packDate(std::mktime(&when)), 9 | (3 << 5) | (44 << 9));
    when.tm_year = 1975 - 1900;
    EXPECT_EQ(packDate(std::mktime(&when)) >> 9, 0) << "years before 1980 count as 1980";
}

TEST(FileServices, ReadOnlyFilesAreNeverDeletedOrReplaced) {
    testing::TempTree tree;
    const std::string protectedFile = tree.write("RO.TXT", "keep");
    const std::string source = tree.write("NEW.TXT", "new");
    makeReadOnly(protectedFile);
    // Deleting the read-only file, copying onto it and replacing it must each fail, and its
    // contents must still be "keep" afterwards.
    EXPECT_NE(deleteFile(protectedFile), 0);
    EXPECT_NE(copyFile(source, protectedFile), 0);
    EXPECT_NE(replaceFile(protectedFile, "new"), 0);
    EXPECT_EQ(tree.read("RO.TXT"), "keep");
}

TEST(FileServices, MoveAndRenameNeverReplaceAnExistingName) {
    testing::TempTree tree;
    const std::string a = tree.write("A.TXT", "a");
    const std::string b = tree.write("B.TXT", "b");
    // Both moveFile and renameNoReplace fail when the target name exists rather than overwrite it.
    // Moving to a free name removes the source and carries its contents across.
    EXPECT_NE(moveFile(a, b), 0);
    EXPECT_NE(renameNoReplace(a, b), 0);
    EXPECT_EQ(tree.read("B.TXT"), "b");
    EXPECT_EQ(moveFile(a, tree.path("C.TXT")), 0);
    EXPECT_FALSE(pathExists(a));
    EXPECT_EQ(tree.read("C.TXT"), "a");
}

TEST(FileServices, CopyKeepsContentsModeAndTimes) {
    testing::TempTree tree;
    const std::string source = tree.write("SRC.TXT", "contents");
    ::chmod(source.c_str(), 0640);
    // touchFile sets the last-write time in seconds since the epoch. The copy must carry that time
    // and mode 0640 onto a target that already held other contents.
    ASSERT_EQ(touchFile(source, 1000000000), 0);
    const std::string target = tree.write("DST.TXT", "old");
    ASSERT_EQ(copyFile(source, target), 0);
    EXPECT_EQ(tree.read("DST.TXT"), "contents");
    const auto info = queryFileInformation(target);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->mode, 0640u);
    EXPECT_EQ(info->lastWrite, 1000000000);
    // With the third argument false, copying onto an existing name gives EEXIST.
    EXPECT_EQ(copyFile(source, target, false), EEXIST);
    // Only the two files may be listed, so any temporary file copyFile wrote on the way must be
    // gone once it returns.
    EXPECT_EQ(listNames(tree.root()), (std::vector<std::string>{"DST.TXT", "SRC.TXT"}))
        << "no temporary file is left behind";
}

TEST(TemporaryTrees, RemovingNeverFollowsALink) {
    testing::TempTree tree;
    tree.write("outside/precious.txt", "keep");
    const std::string work = makeTemporaryDirectory(tree.root());
    ASSERT_FALSE(work.empty());
    // The new directory's name must begin with QRBL; rfind from position 0 tests for a prefix.
    EXPECT_EQ(fs::path(work).filename().string().rfind("QRBL", 0), 0u);
    fs::create_directories(work + "/sub");
    fs::create_directory_symlink(tree.path("outside"), work + "/sub/link");
    fs::create_symlink(tree.path("outside/precious.txt"), work + "/filelink");
    // removeTree must delete both links themselves, without entering the linked directory or
    // touching the file they lead to.
    EXPECT_EQ(removeTree(work), 0);
    EXPECT_FALSE(pathExists(work));
    EXPECT_EQ(tree.read("outside/precious.txt"), "keep");
}

TEST(ReplaceFile, ThroughALinkReplacesTheTargetAndKeepsTheLink) {
    testing::TempTree tree;
    const std::string real = tree.write("lists/real.bbs", "old");
    ::chmod(real.c_str(), 0604);
    fs::create_symlink(real, tree.path("files.bbs"));
    // Replacing through a link rewrites the file it points to and leaves the link in place, and
    // that file keeps mode 0604.
    ASSERT_EQ(replaceFile(tree.path("files.bbs"), "new"), 0);
    EXPECT_TRUE(fs::is_symlink(tree.path("files.bbs")));
    EXPECT_EQ(tree.read("lists/real.bbs"), "new");
    EXPECT_EQ(queryFileInformation(real)->mode, 0604u);
}

TEST(ReplaceFile, RefusesADirectory) {
    testing::TempTree tree;
    tree.makeDirectory("files.bbs");
    EXPECT_NE(replaceFile(tree.path("files.bbs"), "new"), 0);
    EXPECT_TRUE(fs::is_directory(tree.path("files.bbs")));
}

// A link that leads nowhere, or to a directory, is the sysop's to mend: it
// is refused with its reason and left as it is.
TEST(ReplaceFile, RefusesALinkToNothingOrToADirectory) {
    struct Case {
        const char* what;
        const char* target;
        int error;
    };
    // A dangling link gives kDanglingLink and a link to a directory gives EISDIR. In both cases
    // the link must still point where it did, gone.txt must not appear and dir must stay empty.
    const Case cases[] = {{"nothing", "gone.txt", kDanglingLink}, {"directory", "dir", EISDIR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempTree tree;
        tree.makeDirectory("dir");
        fs::create_symlink(tree.path(c.target), tree.path("listing"));
        EXPECT_EQ(replaceFile(tree.path("listing"), "new"), c.error);
        std::error_code error;
        EXPECT_EQ(fs::read_symlink(tree.path("listing"), error), tree.path(c.target));
        EXPECT_FALSE(fs::exists(tree.path("gone.txt")));
        EXPECT_TRUE(fs::is_empty(tree.path("dir")));
    }
    EXPECT_EQ(errorText(kDanglingLink), "A link to a file that is not there");
}

}  // namespace
}  // namespace quorbel::platform

namespace quorbel::platform {
namespace {

// A FIFO would block an open for ever and a device gives bytes without end:
// reading, appending and copying refuse both at once.
TEST(WholeFiles, OnlyRegularFilesAreReadOrAppendedTo) {
    testing::TempTree tree;
    const std::string fifo = tree.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string zero = tree.path("zero");
    // A link to /dev/zero puts a character device behind a link, while the FIFO is reached
    // directly.
    fs::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        std::string contents = "left";
        EXPECT_EQ(readWholeFile(path, contents), kNotRegularFile);
        EXPECT_NE(appendToFile(path, "line\r\n"), 0);
        EXPECT_NE(copyFile(path, tree.path("copy")), 0);
        // A refused copy must leave no target file behind.
        EXPECT_FALSE(fs::exists(tree.path("copy")));
    }
    EXPECT_EQ(errorText(kNotRegularFile), "Not a regular file");
}

// Temporary files beside lists: those of killed runs go once they are an
// hour old; a fresh one may belong to a save that is running.
TEST(TemporaryFiles, StaleOnesAreSweptAndFreshOnesKept) {
    testing::TempTree tree;
    const std::string stale = tree.write(".QRBLstale1", "old");
    const std::string fresh = tree.write(".QRBLfresh1", "new");
    const std::string other = tree.write("files.bbs", "list");
    // The stale temporary and the ordinary list are back-dated a minute past
    // kStaleTemporarySeconds; the fresh temporary keeps the current time.
    const std::time_t old = ::time(nullptr) - kStaleTemporarySeconds - 60;
    for (const std::string& path : {stale, other}) {
        ASSERT_EQ(touchFile(path, old), 0);
    }
    removeStaleTemporariesIn(tree.root());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    // Only the old file with the program's temporary name goes; files.bbs, just as old, stays.
    EXPECT_TRUE(fs::exists(other)) << "only the program's own temporary files";
}

}  // namespace
}  // namespace quorbel::platform
