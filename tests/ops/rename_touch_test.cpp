// Renaming and touching the files of a pane's entries, on real temporary
// directories: the new name on disk and in the list, names that are taken,
// entries without a file, and the date a touch leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <ctime>
#include <string>
#include <vector>

#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "ops/entries/rename_entry.hpp"
#include "ops/entries/touch_entry.hpp"
#include "platform/files/file_system.hpp"
#include "support/local_noon.hpp"
#include "support/operations_fixture.hpp"

namespace quorbel::ops {
namespace {

// One area on the tree's files directory. pane.list holds the entries that the operations act on.
struct FilesRun : testing::OperationsFixture<> {
    FilesRun() { addArea("UPLOADS", "files"); }

    void read(const std::string& bbs) {
        tree.write("files/files.bbs", bbs);
        filelist::readFileList(pane.list, 0, true, areas, config, messages);
    }

    const filelist::FileEntry& entry(int index) const {
        return pane.list.entries[static_cast<std::size_t>(index)];
    }

    // stat succeeds for a file or a directory alike. The name is taken relative to files, so
    // "../FOO.ZIP" looks in the tree's root.
    bool onDisk(const std::string& name) const {
        struct stat info {};
        return ::stat(tree.path("files/" + name).c_str(), &info) == 0;
    }

    // Only the first line of each message is kept, in the order shown.
    std::vector<std::string> shown() const {
        std::vector<std::string> lines;
        for (const auto& message : messages.messages) {
            lines.push_back(message.lines[0]);
        }
        return lines;
    }

    filelist::FilePane pane;
};

// The file's noon time on 5 March 1995 gives the date text "03/05/95". Its 5 bytes, right-aligned
// in seven columns, give the size text. The name is filled to thirteen characters, the description
// is kept and one question is asked.
TEST(RenameEntry, TheFileAndItsEntryTakeTheNewNameWithTheFilesDateAndSize) {
    FilesRun run;
    run.tree.write("files/FOO.ZIP", "12345");
    EXPECT_EQ(platform::touchFile(run.tree.path("files/FOO.ZIP"), testing::localNoon(1995, 3, 5)),
              0);
    run.read("FOO.ZIP the foo\r\n");
    run.messages.answers = {"BAR.ZIP"};
    EXPECT_EQ(renameEntryFile(run.context, run.pane, 0, run.tree.path("files/FOO.ZIP")),
              Renamed::kYes);
    EXPECT_EQ(run.messages.questions, 1u);
    EXPECT_FALSE(run.onDisk("FOO.ZIP"));
    EXPECT_EQ(run.tree.read("files/BAR.ZIP"), "12345");
    EXPECT_EQ(run.entry(0).name, "BAR.ZIP      ");
    EXPECT_EQ(run.entry(0).dateText, "03/05/95");
    EXPECT_EQ(run.entry(0).sizeText, "      5");
    EXPECT_EQ(run.entry(0).status, filelist::kPresent);
    EXPECT_EQ(run.entry(0).description, "the foo");
    EXPECT_TRUE(run.messages.messages.empty());
}

// OTHER.ZIP is taken, even when the file is read-only. "other.zip" is the same name in another
// case. "../FOO.ZIP" leaves the directory, and "A B" holds a blank. Each answer is refused and
// asked for again. The second, empty answer aborts, so both messages are shown.
TEST(RenameEntry, ANameThatIsTakenOrLeavesTheDirectoryIsAskedForAgain) {
    struct Case {
        std::string answer;
        bool readOnly;
    };
    for (const Case& c : std::vector<Case>{{"OTHER.ZIP", false},
                                           {"OTHER.ZIP", true},
                                           {"other.zip", false},
                                           {"../FOO.ZIP", false},
                                           {"A B", false}}) {
        FilesRun run;
        run.tree.write("files/FOO.ZIP", "foo");
        run.tree.write("files/OTHER.ZIP", "other");
        if (c.readOnly) {
            ASSERT_EQ(::chmod(run.tree.path("files/FOO.ZIP").c_str(), 0444), 0);
        }
        run.read("FOO.ZIP the foo\r\nOTHER.ZIP the other\r\n");
        const filelist::FileEntry before = run.entry(0);
        run.messages.answers = {c.answer};  // then Esc: an empty answer
        EXPECT_EQ(renameEntryFile(run.context, run.pane, 0, run.tree.path("files/FOO.ZIP")),
                  Renamed::kNo)
            << c.answer;
        EXPECT_EQ(run.messages.questions, 2u) << "asked again";
        EXPECT_EQ(run.shown(),
                  (std::vector<std::string>{"Sorry, I cannot rename the file to that name",
                                            "rename aborted"}));
        EXPECT_EQ(run.tree.read("files/FOO.ZIP"), "foo");
        EXPECT_EQ(run.tree.read("files/OTHER.ZIP"), "other");
        // The file must not have moved up into the tree's root.
        EXPECT_FALSE(run.onDisk("../FOO.ZIP") && !run.onDisk("FOO.ZIP"));
        EXPECT_EQ(run.entry(0).name, before.name);
        EXPECT_EQ(run.entry(0).status, before.status);
    }
}

// The file on disk is foo.zip while the list says FOO.ZIP. Renaming to either case is no clash.
// Only two names are left in the directory, so no copy of the file remains.
TEST(RenameEntry, ItsOwnNameOrTheSameInAnotherCaseIsNoClash) {
    for (const std::string answer : {"foo.zip", "FOO.ZIP"}) {
        FilesRun run;
        run.tree.write("files/foo.zip", "foo");
        run.read("FOO.ZIP the foo\r\n");
        run.messages.answers = {answer};
        EXPECT_EQ(renameEntryFile(run.context, run.pane, 0, run.tree.path("files/foo.zip")),
                  Renamed::kYes);
        EXPECT_TRUE(run.messages.messages.empty()) << answer;
        EXPECT_EQ(run.tree.read("files/" + answer), "foo");
        const std::vector<std::string> names = platform::listNames(run.tree.path("files"));
        EXPECT_EQ(names.size(), 2u) << "one file, and files.bbs";
        EXPECT_EQ(run.entry(0).name, filelist::fillName(answer));
    }
}

// No file exists, so nothing is created on disk. The entry keeps its offline status under the new
// name.
TEST(RenameEntry, AnOfflineEntryChangesItsNameAlone) {
    FilesRun run;
    run.read("GONE.ZIP not here\r\n");
    run.messages.answers = {"NEW.ZIP"};
    EXPECT_EQ(renameEntryFile(run.context, run.pane, 0, run.tree.path("files/GONE.ZIP")),
              Renamed::kYes);
    EXPECT_EQ(run.entry(0).name, "NEW.ZIP      ");
    EXPECT_EQ(run.entry(0).status, filelist::kOffline);
    EXPECT_FALSE(run.onDisk("NEW.ZIP"));
    EXPECT_TRUE(run.messages.messages.empty());
}

// "*.ZIP" expands to A.ZIP and B.ZIP, and mark 1 is B.ZIP. After the rename, B.ARJ is saved on its
// own line with the group's description, and the wildcard line stays. The rename marks the list
// changed, clears the marks and redraws the panes once.
TEST(RenameEntry, ARenamedWildcardMemberIsWrittenOnALineOfItsOwn) {
    FilesRun run;
    run.tree.write("files/A.ZIP", "a");
    run.tree.write("files/B.ZIP", "b");
    run.read("*.ZIP the group\r\n");
    ASSERT_EQ(run.pane.list.count(), 2);
    run.pane.list.marks = {1};
    run.messages.answers = {"B.ARJ"};
    renameMarked(run.context, run.pane);
    EXPECT_TRUE(run.pane.list.changed);
    EXPECT_TRUE(run.pane.list.marks.empty());
    EXPECT_EQ(run.panes.redraws, 1);
    EXPECT_TRUE(run.onDisk("B.ARJ"));
    static_cast<void>(filelist::saveFileList(run.pane.list, run.areas, run.config, run.messages));
    EXPECT_EQ(run.tree.read("files/files.bbs"), "*.ZIP the group\r\nB.ARJ         the group\r\n");
}

// "*.DOC" covers only A.DOC. After its rename, the member's own line is saved before the wildcard
// line it left.
TEST(RenameEntry, TheLastMemberOfAGroupLeavesTheWildcardLineBehind) {
    FilesRun run;
    run.tree.write("files/A.DOC", "a");
    run.tree.write("files/Z.ZIP", "z");
    run.read("*.DOC the docs\r\nZ.ZIP zed\r\n");
    run.pane.list.marks = {0, 1};
    run.messages.answers = {"A.TXT", "Y.ZIP"};
    renameMarked(run.context, run.pane);
    EXPECT_EQ(run.messages.questions, 2u) << "Z.ZIP is still renamed after the line came in";
    EXPECT_TRUE(run.onDisk("A.TXT"));
    EXPECT_TRUE(run.onDisk("Y.ZIP"));
    static_cast<void>(filelist::saveFileList(run.pane.list, run.areas, run.config, run.messages));
    EXPECT_EQ(run.tree.read("files/files.bbs"),
              "A.TXT         the docs\r\n*.DOC         the docs\r\nY.ZIP         zed\r\n");
}

// The answer is a bare name. It is joined to the entry's own directory, not the area's.
TEST(RenameEntry, AnAbsoluteNameKeepsItsDirectory) {
    FilesRun run;
    const std::string elsewhere = run.tree.makeDirectory("cd");
    run.tree.write("cd/FOO.ZIP", "foo");
    run.read(elsewhere + "/FOO.ZIP on the cd\r\n");
    run.messages.answers = {"BAR.ZIP"};
    renameMarked(run.context, run.pane);  // the cursor entry
    EXPECT_EQ(run.entry(0).name, filelist::fillName(elsewhere + "/BAR.ZIP"));
    EXPECT_EQ(run.tree.read("cd/BAR.ZIP"), "foo");
    EXPECT_TRUE(run.pane.list.changed);
}

// The present file takes the current time; its size text is 7 right-aligned. The offline entry
// keeps the offline date text, and no file is made for it. Touching leaves the list unchanged,
// clears the marks and shows no message.
TEST(TouchEntry, TheFileAndTheEntryShowTodayAndTheListStaysUnchanged) {
    FilesRun run;
    run.tree.write("files/FOO.ZIP", "1234567");
    EXPECT_EQ(platform::touchFile(run.tree.path("files/FOO.ZIP"), testing::localNoon(1989, 7, 1)),
              0);
    run.read("FOO.ZIP the foo\r\nBAR.ZIP offline\r\n");
    ASSERT_EQ(run.entry(0).dateText, "07/01/89");
    run.pane.list.marks = {0, 1};
    const std::time_t before = std::time(nullptr);
    touchMarked(run.context, run.pane);

    // The file must still exist after the touch, under the same name.
    const auto found = platform::findFile(run.tree.path("files/FOO.ZIP"));
    ASSERT_TRUE(found);
    const auto info = platform::queryFileInformation(run.tree.path("files/FOO.ZIP"));
    ASSERT_TRUE(info);
    EXPECT_GE(info->lastWrite, before);
    // The same eight characters as the reader writes: a two-digit year.
    std::tm today{};
    localtime_r(&info->lastWrite, &today);
    char expected[48];
    std::snprintf(expected, sizeof expected, "%02d/%02d/%02d", today.tm_mon + 1, today.tm_mday,
                  today.tm_year % 100);
    EXPECT_EQ(run.entry(0).dateText, expected);
    EXPECT_EQ(run.entry(0).sizeText, "      7");
    EXPECT_EQ(run.entry(1).dateText, filelist::kOfflineDateText) << "a missing file: nothing";
    EXPECT_FALSE(run.onDisk("BAR.ZIP"));
    EXPECT_FALSE(run.pane.list.changed);
    EXPECT_TRUE(run.pane.list.marks.empty());
    EXPECT_TRUE(run.messages.messages.empty());
}

}  // namespace
}  // namespace quorbel::ops
