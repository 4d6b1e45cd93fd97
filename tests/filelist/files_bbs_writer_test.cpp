// Saving files.bbs: the backup made once per area and run, the old file
// never damaged by a failed save, and what the new file holds.
#include "filelist/files_bbs_writer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "area_fixture.hpp"
#include "filelist/list_edits.hpp"
#include "filelist/sort_entries.hpp"
#include "platform/process/process.hpp"
#include "scratch_mount.hpp"

namespace quorbel::filelist {
namespace {

namespace fs = std::filesystem;
using testing::AreaFixture;
using testing::ScratchMount;

// What happened, and what the sysop can do.
const std::vector<std::string> kCannotSave = {"Files.bbs could not be saved",
                                              "The old list is kept as it is"};
// Each message pairs what happened with what the sysop can do; hasMessage matches these as the
// first lines of a shown message.
const std::vector<std::string> kReadOnly = {
    "Files.bbs was not saved: it is read-only",
    "The old list is kept; make it writable and save again"};
const std::vector<std::string> kDiskFull = {"Files.bbs was not saved: the disk is full",
                                            "The old list is kept; free some space and save again"};
const std::vector<std::string> kNotWritable = {
    "Files.bbs was not saved: its directory cannot be written",
    "The old list is kept; allow writing there and save again"};

// The usual lines of a message, followed by at most the line that names
// the area, the path and the reason.
bool hasMessage(const testing::RecordingMessages& messages, const std::vector<std::string>& lines) {
    // A shown message matches when its first lines equal the expected ones and at most one line
    // follows them: with two expected lines, a message of two or three lines can match, but one of
    // four cannot.
    for (const auto& shown : messages.messages) {
        if (shown.lines.size() >= lines.size() && shown.lines.size() <= lines.size() + 1 &&
            std::equal(lines.begin(), lines.end(), shown.lines.begin())) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> leftovers(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 only tests for a prefix, so only names that begin with .QRBL are
        // collected; every caller here expects none to be left after a save, failed or not.
        if (name.rfind(".QRBL", 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// The first save backs the unedited list up and marks the area; the inserted COMMENTS entry has no
// description and is written as an empty line, hence the leading CR LF.
TEST(SavingFilesBbs, BacksUpOncePerAreaAndRun) {
    AreaFixture area;
    const std::string original = "A.ZIP         a\r\n";
    area.writeList(original);
    area.read();
    insertEntry(area.list, 0, "COMMENTS", area.areas, area.config, area.messages);
    ASSERT_EQ(area.save(), ListSaved::kYes);
    EXPECT_TRUE(area.areas[0].backedUp);
    EXPECT_FALSE(area.list.changed);
    EXPECT_EQ(area.tree.read("files/files.bkp"), original);
    EXPECT_EQ(area.listBytes(), "\r\n" + original);

    // A second save in the same run finds backedUp set and leaves the backup as the first version,
    // not the one holding the blank line.
    area.read();
    removeEntry(area.list, 0);
    static_cast<void>(area.save());
    EXPECT_EQ(area.tree.read("files/files.bkp"), original);
    EXPECT_EQ(area.listBytes(), original + "");

    // A new run backs up again.
    area.areas[0].backedUp = false;
    area.writeList("B.ZIP         b\r\n");
    area.read();
    static_cast<void>(area.save());
    EXPECT_EQ(area.tree.read("files/files.bkp"), "B.ZIP         b\r\n");
    EXPECT_TRUE(area.messages.messages.empty());
}

// Returns 0 when stat fails, so a missing file yields 0 rather than an error.
std::uintmax_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The backup is the old file itself under the backup's name: nothing is
// copied, and the list gets a file of its own.
TEST(SavingFilesBbs, TheBackupIsTheOldFileItself) {
    AreaFixture area;
    const std::string original = "B.ZIP         b\r\nA.ZIP         a\r\n";
    const std::string list = area.writeList(original);
    // The inode is taken before the save so the old file can be followed to whichever name it ends
    // under.
    const std::uintmax_t oldFile = inodeOf(list);
    area.read();
    insertEntry(area.list, 0, "COMMENTS", area.areas, area.config, area.messages);
    ASSERT_EQ(area.save(), ListSaved::kYes);
    EXPECT_EQ(area.tree.read("files/files.bkp"), original);
    // The backup carries the old inode, so the old file was renamed to files.bkp rather than
    // copied, and the list under the old name is a new file.
    EXPECT_EQ(inodeOf(area.tree.path("files/files.bkp")), oldFile);
    EXPECT_NE(inodeOf(list), oldFile);
    // A link count of one on each shows two separate files, not two names of one file.
    EXPECT_EQ(fs::hard_link_count(list), 1u);
    EXPECT_EQ(fs::hard_link_count(area.tree.path("files/files.bkp")), 1u);
    EXPECT_TRUE(leftovers(area.tree.path("files")).empty());
}

// A save stopped after the backup leaves the backup as the list's second
// name; the next save sees that name as its backup, not as a hard-linked
// list to be written in place.
TEST(SavingFilesBbs, ABackupThatIsTheListAlreadyStays) {
    AreaFixture area;
    const std::string original = "A.ZIP         a\r\n";
    const std::string list = area.writeList(original);
    // Makes files.bkp a second name of the list, the state that a save stopped right after backing
    // up leaves behind.
    fs::create_hard_link(list, area.tree.path("files/files.bkp"));
    area.read();
    insertEntry(area.list, 0, "COMMENTS", area.areas, area.config, area.messages);
    ASSERT_EQ(area.save(), ListSaved::kYes);
    EXPECT_EQ(area.tree.read("files/files.bkp"), original);
    EXPECT_EQ(area.listBytes(), "\r\n" + original);
    // Had the list been written in place, the shared inode would have put the new bytes into
    // files.bkp too; the backup still holds the original and the list has one link, so a new file
    // took the name.
    EXPECT_EQ(fs::hard_link_count(list), 1u) << "replaced by rename";
    EXPECT_TRUE(area.messages.messages.empty());
}

TEST(SavingFilesBbs, MixedEncodingsComeBackByteForByte) {
    // Code page 437 and UTF-8 lines side by side, extended lines of either
    // kind, an invalid UTF-8 line: read and saved, nothing is converted.
    const std::string original =
        "CAFE.ZIP      Caf\xC3\xA9 cr\xC3\xA8me \xC3\x89T\xC3\x89\r\n"
        "BOX.ZIP       \xC9\xCD\xCD\xBB Box \xB3\xB0\xB1\xB2\xDB\r\n"
        "JP.ZIP        \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n"
        " + \xC3\xA9t\xC3\xA9 extended\r\n"
        " + \x82t\x82 old\r\n"
        "BAD.ZIP       \xC3\x28 bad \xE9t\xE9\r\n"
        "-\xC4\xC4 comment \xC3\xA9\r\n"
        "OK.ZIP        \xF0\x9F\x91\x8D e\xCC\x81 q\xCC\x83 \xDB\xB0\r\n";
    AreaFixture area;
    area.config.ExtendedDesc = '+';
    area.writeList(original);
    area.read();
    // Nothing is edited, so changed is set by hand to make the save write the list.
    area.list.changed = true;
    ASSERT_EQ(area.save(), ListSaved::kYes);
    // An exact match also needs the padding to survive: each name here already fills its column,
    // e.g. CAFE.ZIP is 8 characters plus 6 blanks, the same 14 that A.ZIP's 5 plus 9 blanks make
    // elsewhere.
    EXPECT_EQ(area.listBytes(), original);
}

TEST(SavingFilesBbs, OwnListPathBacksUpBesideIt) {
    AreaFixture area;
    // The backup name keeps the first character of the list's extension and ends in kp: files.bbs
    // gives files.bkp, and AREA1.LST gives AREA1.Lkp in the list's own directory.
    area.areas[0].listPath = area.tree.write("lists/AREA1.LST", "X.ZIP         x\n");
    area.read();
    ASSERT_EQ(area.save(), ListSaved::kYes);
    EXPECT_EQ(area.tree.read("lists/AREA1.Lkp"), "X.ZIP         x\n");
}

TEST(SavingFilesBbs, FailedBackupIsReportedAndTheSaveGoesOn) {
    AreaFixture area;
    area.writeList("A.ZIP         a\n");
    const std::string backup = area.tree.write("files/files.bkp", "older backup");
    // The older backup loses owner write; the test expects this to make the backup step fail with
    // Permission denied.
    fs::permissions(backup, fs::perms::owner_write, fs::perm_options::remove);
    area.read();
    // A failed backup does not stop the save: the result is kYes, one message names the failure
    // and its reason, and the old backup is left untouched.
    EXPECT_EQ(area.save(), ListSaved::kYes);
    ASSERT_EQ(area.messages.messages.size(), 1u);
    EXPECT_EQ(area.messages.messages[0].lines[0],
              "The Files.bbs could not be backed up to Files.bkp");
    EXPECT_EQ(area.messages.messages[0].lines[1], "Permission denied");
    EXPECT_FALSE(area.areas[0].backedUp);
    EXPECT_TRUE(area.areas[0].listWritten) << "the file-base processor must hear of the save";
    EXPECT_EQ(area.tree.read("files/files.bkp"), "older backup");
}

TEST(SavingFilesBbs, KeepsPermissionBitsAndReplacesThroughALink) {
    AreaFixture area;
    const std::string real = area.tree.write("real/list.txt", "A.ZIP a\n");
    // Owner read and write plus group read only; the replaced file must carry exactly these bits.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, area.tree.path("files/files.bbs"));
    area.read();
    ASSERT_EQ(area.save(), ListSaved::kYes);
    EXPECT_TRUE(fs::is_symlink(area.tree.path("files/files.bbs")));
    // The new content lands in the link's target, and A.ZIP is padded to its column like any
    // rewritten entry.
    EXPECT_EQ(area.tree.read("real/list.txt"), "A.ZIP         a\n");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(leftovers(area.tree.path("real")).empty());
}

TEST(SavingFilesBbs, KeepsOwnerWhereAllowed) {
    AreaFixture area;
    const std::string list = area.writeList("A.ZIP a\n");
    // If chown fails, ownership could not be given away, so there is nothing to check and the test
    // is skipped.
    if (!testing::runTool({"chown", "65534:65534", list}).succeeded()) {
        GTEST_SKIP() << "not allowed to give files away";
    }
    area.read();
    ASSERT_EQ(area.save(), ListSaved::kYes);
    std::string owner;
    platform::ProgramStart stat;
    // stat -c %u:%g prints the numeric owner and group followed by a newline, which is the form
    // compared below.
    stat.arguments = {"stat", "-c", "%u:%g", list};
    platform::runCapturingOutput(stat, owner);
    EXPECT_EQ(owner, "65534:65534\n");
}

TEST(SavingFilesBbs, ReadOnlyListIsNotReplaced) {
    AreaFixture area;
    const std::string list = area.writeList("A.ZIP a\n");
    // Only owner write is removed and the directory stays writable, so the read-only message
    // concerns the list itself.
    fs::permissions(list, fs::perms::owner_write, fs::perm_options::remove);
    area.read();
    area.list.changed = true;
    EXPECT_EQ(area.save(), ListSaved::kNo);
    EXPECT_TRUE(hasMessage(area.messages, kReadOnly));
    EXPECT_EQ(area.listBytes(), "A.ZIP a\n");
    EXPECT_FALSE(area.areas[0].listWritten);
    // A refused save keeps changed set and listWritten clear, so the list is still offered for
    // saving.
    EXPECT_TRUE(area.list.changed);
}

TEST(SavingFilesBbs, ListThatCouldNotBeReadIsNeverReplaced) {
    AreaFixture area;
    // A list that is there but cannot be read, even by root: a link that
    // leads to itself.
    fs::create_symlink("files.bbs", area.tree.path("files/files.bbs"));
    // Reading a link that leads to itself fails, and readError keeps that error.
    area.read();
    ASSERT_NE(area.list.readError, 0);
    // Inserting still marks the list changed; the save must refuse anyway, because the old content
    // was never read.
    insertEntry(area.list, 0, "NEW.ZIP", area.areas, area.config, area.messages);
    ASSERT_TRUE(area.list.changed);
    EXPECT_EQ(area.save(), ListSaved::kNo);
    EXPECT_TRUE(hasMessage(area.messages, kCannotSave));
    EXPECT_TRUE(fs::is_symlink(area.tree.path("files/files.bbs")));
    EXPECT_TRUE(area.list.changed) << "still offered for saving";
}

// Fills a file system up to its last block.
void fillUp(const std::string& path) {
    std::ofstream filler(path, std::ios::binary);
    const std::string block(4096, 'F');
    // Writes 4096-byte blocks until a write or its flush fails, flushing each block so that the
    // failure shows at the first block that does not fit; the cap of 100000 blocks, about 400 MB,
    // ends the loop if the space never runs out.
    for (int i = 0; i < 100000 && filler.write(block.data(), block.size()).flush(); ++i) {
    }
}

// A save that runs out of space, under a file-size limit set by the shell,
// through the real program's -sort.
void saveUnderFileSizeLimit() {
    AreaFixture area;
    // Without the program's path there is nothing to run, so the test is skipped.
    const char* binary = std::getenv("QUORBEL_BINARY");
    if (binary == nullptr) {
        GTEST_SKIP() << "QUORBEL_BINARY is not set";
    }
    std::string original;
    // Makes 400 distinct names in no order: 7919 shares no factor with 9000, so (i * 7919) % 9000
    // differs for every i below 9000; i = 1 gives F8919 and i = 2 gives F7838. At about 31 bytes a
    // line, the list comes to roughly 12 KB.
    for (int i = 0; i < 400; ++i) {
        original += 'F';
        original += std::to_string(1000 + (i * 7919) % 9000) + ".ZIP      file number " +
                    std::to_string(i) + "\r\n";
    }
    area.writeList(original);
    // A one-area setup: the config names areas.txt, which gives the area's directory.
    area.tree.write("areas.txt", "AREACOUNT 1\nAREA1 " + area.tree.path("files") + "\n");
    area.tree.write("quorbel.cfg",
                    "sysinfo " + area.tree.path("areas.txt") + "\nBBS_TYPE GENERIC\n");
    // bash's ulimit -f counts 1024-byte blocks, so 4 allows 4096 bytes, far below the list's size.
    // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the process,
    // and $0 is the binary passed after the script.
    const std::string script = "cd '" + area.tree.root() +
                               "' && trap '' XFSZ && ulimit -f 4 && exec \"$0\" -sort 2>err.txt";
    testing::runTool({"bash", "-c", script, binary});
    EXPECT_EQ(area.listBytes(), original);
    const std::string err = area.tree.read("err.txt");
    // Over the limit a write fails with "File too large", which is no full disk.
    EXPECT_NE(err.find(kCannotSave[0] + "\n" + kCannotSave[1]), std::string::npos) << err;
    EXPECT_TRUE(leftovers(area.tree.path("files")).empty());
}

TEST(SavingFilesBbs, FullFileSystemLeavesTheOldFile) {
    AreaFixture area;
    // Mounts a 64 KB scratch file system over the area directory; where that cannot be done, the
    // file-size-limit test runs in its place.
    ScratchMount mount(area.tree.path("files"), "size=64k");
    if (!mount.mounted()) {
        saveUnderFileSizeLimit();
        return;
    }
    std::string original;
    for (int i = 0; i < 120; ++i) {
        // The list is about 120 lines of roughly 29 bytes each, some 3.5 KB, and is written before
        // the filler takes the rest of the space.
        original += "FILE" + std::to_string(i) + ".ZIP   description " + std::to_string(i) + "\r\n";
    }
    area.writeList(original);
    fillUp(area.tree.path("files/filler"));
    area.read();
    area.list.changed = true;
    EXPECT_EQ(area.save(), ListSaved::kNo);
    // A full disk gets its own message rather than the general one.
    EXPECT_TRUE(hasMessage(area.messages, kDiskFull));
    EXPECT_TRUE(area.list.changed);
    EXPECT_EQ(area.listBytes(), original);
    EXPECT_TRUE(leftovers(area.tree.path("files")).empty());

    // Room again: the same list saves.
    fs::remove(area.tree.path("files/filler"));
    EXPECT_EQ(area.save(), ListSaved::kYes);
    EXPECT_FALSE(area.list.changed);
}

TEST(SavingFilesBbs, FileSizeLimitLeavesTheOldFile) {
    saveUnderFileSizeLimit();
}

TEST(SavingFilesBbs, ReadOnlyDirectoryIsReported) {
    AreaFixture area;
    ScratchMount mount(area.tree.path("files"), "size=64k");
    area.writeList("A.ZIP a\n");
    area.read();
    // A read-only remount stops writing for every user; without a mount, the write bits are taken
    // off the directory instead.
    if (mount.mounted()) {
        ASSERT_TRUE(mount.remountReadOnly());
    } else {
        fs::permissions(area.tree.path("files"),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // If a file can still be created there, the process ignores missing write bits, so neither
        // way of making the directory read-only works.
        if (std::ofstream(area.tree.path("files/probe"))) {
            GTEST_SKIP() << "privileged, and no read-only mount possible";
        }
    }
    area.list.changed = true;
    EXPECT_EQ(area.save(), ListSaved::kNo);
    EXPECT_TRUE(hasMessage(area.messages, kNotWritable));
    EXPECT_EQ(area.listBytes(), "A.ZIP a\n");
    EXPECT_FALSE(area.areas[0].backedUp);
    // The list itself is writable: the reason names its directory.
    const auto& lines = area.messages.messages.back().lines;
    ASSERT_EQ(lines.size(), 3u);
    // rfind at 0 is a prefix test: the reason line starts with the area, the list's path and its
    // directory, and the system's reason follows the last colon.
    EXPECT_EQ(
        lines[2].rfind("Area UPLOADS, " + area.tree.path("files/files.bbs") + ": its directory " +
                           area.tree.path("files") + " cannot be written: ",
                       0),
        0u)
        << lines[2];
}

TEST(SavingFilesBbs, ListThatBecameADirectoryIsLeftAlone) {
    AreaFixture area;
    area.writeList("A.ZIP a\n");
    area.read();
    fs::remove(area.tree.path("files/files.bbs"));
    area.tree.write("files/files.bbs/inside.txt", "kept");
    area.list.changed = true;
    EXPECT_EQ(area.save(), ListSaved::kNo);
    EXPECT_TRUE(hasMessage(area.messages, kCannotSave));
    EXPECT_EQ(area.tree.read("files/files.bbs/inside.txt"), "kept");
    EXPECT_TRUE(area.list.changed);
    EXPECT_TRUE(leftovers(area.tree.path("files")).empty());
}

TEST(SavingFilesBbs, ScatteredWildcardGroupIsWrittenAtItsFirstMember) {
    AreaFixture area;
    // Two files on disk match *.ZIP, so reading yields C.TXT plus one entry for each match, three
    // in all.
    area.tree.write("files/b.zip", "b");
    area.tree.write("files/d.zip", "d");
    area.writeList("C.TXT c\n*.ZIP zips\n");
    area.read();
    ASSERT_EQ(area.list.count(), 3);
    // The two members get different descriptions so the output shows whose text is written.
    area.list.entries[1].description = "first member";
    area.list.entries[2].description = "second member";
    std::vector<FileEntry*> slots;
    for (FileEntry& entry : area.list.entries) {
        slots.push_back(&entry);
    }
    // Sorting by name can place C.TXT between the two members; the file still gets a single *.ZIP
    // line, at the first member's place and with that member's description, and the second
    // member's text is not written.
    sortEntries(slots, kSortByName, true);
    static_cast<void>(area.save());
    // The pattern line keeps a single blank before its text, while C.TXT is padded to its column.
    EXPECT_EQ(area.listBytes(), "*.ZIP first member\nC.TXT         c\n");
}

TEST(SavingFilesBbs, ReleasedListIsEmpty) {
    AreaFixture area;
    area.writeList("A.ZIP a\nB.ZIP b\n");
    area.read();
    area.list.marks = {0, 1};
    // Releasing empties the entries and the marks and also gives their memory back, so capacity
    // drops to 0, not just the size.
    releaseFileList(area.list);
    EXPECT_EQ(area.list.count(), 0);
    EXPECT_EQ(area.list.markCount(), 0);
    EXPECT_EQ(area.list.entries.capacity(), 0u);
    // read returns the entry count, 2, so a released list can be read again from the file.
    EXPECT_EQ(area.read(), 2);
}

}  // namespace
}  // namespace quorbel::filelist
