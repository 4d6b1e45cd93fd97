// Moving entries between areas on real directories: one file system and
// two, offline entries, the overwrite question, the target list's line ends
// and end mark, its backup, the panes that show the target, and the faults
// that must leave both files and both lists whole.
#include "ops/entries/move_entry.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/scratch_mount.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/operations_fixture.hpp"
#include "support/temp_tree.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ops {
namespace {

namespace keys = ui::keys;

// The PaneAccess given to the move: two panes that a test may load with an area's list, so the
// move can look for a pane showing the target area; redrawing does nothing.
class TwoPanes final : public PaneAccess {
  public:
    TwoPanes() {
        for (filelist::FilePane& pane : panes) {
            pane.list.areaIndex = -1;  // showing no area until a test reads one
        }
    }
    // Returns the first pane whose list shows the area, so when both panes show it only panes[0]
    // is found and updated.
    filelist::FilePane* paneShowingArea(std::int32_t areaIndex) override {
        for (filelist::FilePane& pane : panes) {
            if (pane.list.areaIndex == areaIndex) {
                return &pane;
            }
        }
        return nullptr;
    }
    void redrawPane(filelist::FilePane&) override {}
    ScreenLock& screenLock() override { return lock; }

    std::array<filelist::FilePane, 2> panes;
    ScreenLock lock;
};

// Area 0 (SRC) in src/, area 1 (DST) in dst/ or a directory the test
// gives; the source pane is one of its own.
struct MoveRun : testing::OperationsFixture<TwoPanes> {
    // Area 0 comes from addArea; area 1 is built by hand so a test can set its download directory
    // and list path. An empty directory makes dst/ in the tree, and with an empty list path the
    // target's list is files.bbs in its download directory.
    explicit MoveRun(const std::string& targetDirectory = "", const std::string& targetList = "") {
        addArea("SRC", "src");
        AreaRecord target;
        target.areaName = "DST";
        target.downloadDir = targetDirectory.empty() ? tree.makeDirectory("dst") : targetDirectory;
        target.listPath = targetList;
        areas.push_back(target);
    }

    // Writes the source list and reads area 0 into the fixture's own pane, which is the pane the
    // move works on.
    void readSource(const std::string& bbs) {
        tree.write("src/files.bbs", bbs);
        filelist::readFileList(pane.list, 0, true, areas, config, messages);
    }
    // Loads an area's list into one of the TwoPanes panes, so that the move finds a pane showing
    // that area.
    void readInto(filelist::FilePane& into, std::int32_t area) {
        filelist::readFileList(into.list, area, true, areas, config, messages);
    }

    // M with the marks given: Enter in the selection, DST in the area list,
    // then any further keys (the overwrite answer).
    void move(std::vector<std::int32_t> marks, std::initializer_list<int> more = {}) {
        // Marks are indexes into the source pane's entries.
        pane.list.marks = std::move(marks);
        // The area list starts on SRC, so Down moves to DST before Enter picks it; keys pushed
        // after these are read only if the overwrite question is asked.
        screen.pushKeys({keys::kEnter, 0, keys::kDown, keys::kEnter});
        screen.pushKeys(more);
        moveMarked(context, pane);
    }

    // Bare file names of the source pane's entries, without the blank fill of the stored name, for
    // comparing with plain lists.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const filelist::FileEntry& entry : pane.list.entries) {
            out.emplace_back(filelist::fileNameOf(entry.name));
        }
        return out;
    }

    // lstat does not follow a final symbolic link, so a link counts as existing whatever it points
    // to.
    static bool exists(const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0;
    }

    // The source pane is kept apart from the TwoPanes panes, so paneShowingArea never returns it.
    filelist::FilePane pane;
};

// Zero when stat fails; the same inode before and after a move shows the file was renamed rather
// than copied.
std::uint64_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A moved line pads the bare name to 13 columns: "A.ZIP" gets 8 blanks, a 12-character name one
// blank, and a longer one still gets one blank. Directory parts, with either slash, are dropped. A
// comment entry comes out as its text alone.
TEST(MovedLine, NamesFillToThirteenAndCommentsStayAsTheyAre) {
    filelist::FileEntry entry;
    entry.description = "text";
    for (const auto& [name, line] : std::vector<std::pair<std::string, std::string>>{
             {"A.ZIP", "A.ZIP        text"},
             {"ABCDEFGH.ZIP", "ABCDEFGH.ZIP text"},
             {"ABCDEFGHIJ.ZIP", "ABCDEFGHIJ.ZIP text"},
             {"SUB\\A.ZIP", "A.ZIP        text"},
             {"/srv/bbs/A.ZIP", "A.ZIP        text"}}) {
        entry.name = filelist::fillName(name);
        entry.status = filelist::kPresent;
        EXPECT_EQ(movedEntryLine(entry), line) << name;
    }
    EXPECT_EQ(movedEntryLine(filelist::makeCommentEntry("-- new files --", 0)), "-- new files --");
}

TEST(MoveEntries, OnOneFileSystemTheFilesAreRenamedAndTheLinesAppended) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "aaa");
    run.tree.write("src/B.ZIP", "bbb");
    run.tree.write("src/C.ZIP", "ccc");
    run.tree.write("dst/files.bbs", "OLD.ZIP      old\r\n");
    run.readSource("A.ZIP first\r\nB.ZIP second\r\nC.ZIP third\r\n");
    // Taken before the move, to compare with the inode at the target afterwards.
    const std::uint64_t inode = inodeOf(run.tree.path("src/A.ZIP"));
    // Marks 0 and 2 are A.ZIP and C.ZIP; B.ZIP stays in the source.
    run.move({0, 2});
    EXPECT_EQ(run.names(), (std::vector<std::string>{"B.ZIP"}));
    EXPECT_TRUE(run.pane.list.changed);
    EXPECT_TRUE(run.pane.list.marks.empty());
    EXPECT_FALSE(MoveRun::exists(run.tree.path("src/A.ZIP")));
    EXPECT_EQ(run.tree.read("dst/A.ZIP"), "aaa");
    EXPECT_EQ(run.tree.read("dst/C.ZIP"), "ccc");
    EXPECT_EQ(inodeOf(run.tree.path("dst/A.ZIP")), inode) << "renamed, not copied";
    // Lines are appended after the list's existing line in its own CRLF ends, each name padded to
    // 13 columns.
    EXPECT_EQ(run.tree.read("dst/files.bbs"),
              "OLD.ZIP      old\r\nA.ZIP        first\r\nC.ZIP        third\r\n");
    // The backup holds the target list as it was before the first append.
    EXPECT_EQ(run.tree.read("dst/files.bkp"), "OLD.ZIP      old\r\n");
    EXPECT_TRUE(run.messages.messages.empty());
    // The source list saved: the moved lines are gone from it.
    static_cast<void>(filelist::saveFileList(run.pane.list, run.areas, run.config, run.messages));
    // The list writer pads names to 14 columns, unlike the 13 of a moved line: "B.ZIP" plus 9
    // blanks.
    EXPECT_EQ(run.tree.read("src/files.bbs"), "B.ZIP         second\r\n");
}

// Marks 1, 4 and 6 must move B, E and G even though each removal shifts the entries after it. The
// source uses LF ends, but the target has no list, so its lines get CRLF.
TEST(MoveEntries, EachConfirmedMarkMovesItsOwnEntry) {
    MoveRun run;
    std::string bbs;
    for (const char name : std::string("ABCDEFG")) {
        run.tree.write(std::string("src/") + name, std::string(1, name));
        bbs += std::string(1, name) + " file " + name + "\n";
    }
    run.readSource(bbs);
    run.move({1, 4, 6});
    EXPECT_EQ(run.names(), (std::vector<std::string>{"A", "C", "D", "F"}));
    for (const char* moved : {"dst/B", "dst/E", "dst/G"}) {
        EXPECT_TRUE(MoveRun::exists(run.tree.path(moved))) << moved;
    }
    // F sits between E and G; its staying shows a removal took no neighbour.
    EXPECT_TRUE(MoveRun::exists(run.tree.path("src/F")));
    std::string lines;
    for (const char* name : {"B", "E", "G"}) {
        lines += filelist::fillName(name) + "file " + name + "\r\n";
    }
    EXPECT_EQ(run.tree.read("dst/files.bbs"), lines);
}

TEST(MoveEntries, AcrossFileSystemsTheFileIsCopiedAndTheSourceDeleted) {
    testing::TempTree other;
    // A 1 MiB tmpfs on the other tree's root; without the right to mount, the test is skipped.
    testing::ScratchMount mount(other.root(), "size=1m");
    if (!mount.mounted()) {
        GTEST_SKIP() << "no right to mount a tmpfs";
    }
    // A rename cannot cross file systems, so this target forces the copy-then-delete path.
    MoveRun run(other.root());
    run.tree.write("src/A.ZIP", "contents of a");
    run.readSource("A.ZIP first\r\n");
    run.move({0});
    EXPECT_TRUE(run.pane.list.entries.empty());
    EXPECT_FALSE(MoveRun::exists(run.tree.path("src/A.ZIP")));
    EXPECT_EQ(other.read("A.ZIP"), "contents of a");
    EXPECT_EQ(other.read("files.bbs"), "A.ZIP        first\r\n");
}

// With no file on disk, only the line moves and no file is created at the target.
TEST(MoveEntries, AnOfflineEntryMovesOnlyItsLine) {
    MoveRun run;
    run.readSource("GONE.ZIP not here\r\n");
    run.move({0});
    EXPECT_TRUE(run.pane.list.entries.empty());
    EXPECT_EQ(run.tree.read("dst/files.bbs"), "GONE.ZIP     not here\r\n");
    EXPECT_FALSE(MoveRun::exists(run.tree.path("dst/GONE.ZIP")));
}

// Only y or Y replaces the target's file. n, N, Esc and any other key leave both files, the source
// entry and the target list as they were.
TEST(MoveEntries, OnlyYReplacesAFileAtTheTarget) {
    for (const int answer : std::vector<int>{'n', 'N', keys::kEsc, 'x', 'y', 'Y'}) {
        MoveRun run;
        run.tree.write("src/A.ZIP", "new");
        run.tree.write("dst/A.ZIP", "old");
        run.tree.write("dst/files.bbs", "A.ZIP old one\r\n");
        run.readSource("A.ZIP new one\r\n");
        // The answer is queued after the move keys and is read by the overwrite question.
        run.move({0}, {answer});
        const bool yes = answer == 'y' || answer == 'Y';
        EXPECT_EQ(run.tree.read("dst/A.ZIP"), yes ? "new" : "old") << answer;
        EXPECT_EQ(MoveRun::exists(run.tree.path("src/A.ZIP")), !yes);
        EXPECT_EQ(run.names().size(), yes ? 0u : 1u);
        EXPECT_EQ(run.tree.read("dst/files.bbs"),
                  yes ? "A.ZIP old one\r\nA.ZIP        new one\r\n" : "A.ZIP old one\r\n");
        // The sleeper records the one-second pause of MOVE ABORTED; a replacing move pauses not at
        // all.
        EXPECT_EQ(run.sleeper.waits, yes ? std::vector<int>{} : std::vector<int>{1000})
            << "MOVE ABORTED stays one second";
        // Every queued key was read, so the question took exactly one key.
        EXPECT_EQ(run.screen.keysLeft(), 0u);
    }
}

TEST(MoveEntries, TheOverwriteQuestionShowsBothFiles) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "12345");
    run.tree.write("dst/A.ZIP", "12");
    run.readSource("A.ZIP one\r\n");
    std::vector<std::string> question;
    // On each read of a key, while row 10 shows THE FILE:, the six rows of the box are captured.
    // Six lines in all means the box was on screen for exactly one read.
    run.screen.onRead([&](const platform::MemoryScreen& s) {
        if (s.rowText(10).find("THE FILE:") != std::string::npos) {
            for (int row = 10; row <= 15; ++row) {
                question.push_back(s.rowText(row, 10, 61));
            }
        }
    });
    run.move({0}, {'n'});
    ASSERT_EQ(question.size(), 6u);
    EXPECT_EQ(question[0].substr(26, 9), "THE FILE:");
    // The box names the target path and gives both sizes: 5 bytes for the source and 2 for the
    // existing target.
    EXPECT_NE(question[1].find(run.tree.path("dst/A.ZIP")), std::string::npos);
    EXPECT_NE(question[2].find("source:    date = "), std::string::npos);
    EXPECT_NE(question[2].find(", size = 5"), std::string::npos);
    EXPECT_NE(question[3].find("destination: date = "), std::string::npos);
    EXPECT_NE(question[3].find(", size = 2"), std::string::npos);
    EXPECT_EQ(question[5].substr(7), "Already exists, do you wish to overwrite?  (Y|N)      ");
}

// The appended line follows the target list's ends. A missing, empty or end-less list gets CRLF,
// and an unfinished last line is ended first. A 0x1A end mark stays last: "X x\x1a" becomes "X
// x\r\n", the new line without an end, then the mark.
TEST(MoveEntries, TheLineTakesTheTargetListsOwnEnds) {
    struct Case {
        std::string before;  // "" with `missing`: no list at all
        bool missing;
        std::string after;
    };
    for (const Case& c : std::vector<Case>{
             {"", true, "A.ZIP        one\r\n"},
             {"", false, "A.ZIP        one\r\n"},
             {"X x\n", false, "X x\nA.ZIP        one\n"},
             {"X x\r\n", false, "X x\r\nA.ZIP        one\r\n"},
             {"X x", false, "X x\r\nA.ZIP        one\r\n"},
             {"X x\nY y", false, "X x\nY y\nA.ZIP        one\n"},
             {"X x\r\n\x1a", false, "X x\r\nA.ZIP        one\r\n\x1a"},
             {"X x\x1a", false, "X x\r\nA.ZIP        one\x1a"},
         }) {
        MoveRun run;
        run.tree.write("src/A.ZIP", "a");
        if (!c.missing) {
            run.tree.write("dst/files.bbs", c.before);
        }
        run.readSource("A.ZIP one\r\n");
        run.move({0});
        EXPECT_EQ(run.tree.read("dst/files.bbs"), c.after) << c.before;
        EXPECT_EQ(run.tree.read("dst/A.ZIP"), "a");
    }
}

// The target list is backed up once per run. The first move replaces an older files.bkp; later
// moves leave it alone.
TEST(MoveEntries, TheFirstMoveOfARunKeepsTheTargetListAsFilesBkp) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "a");
    run.tree.write("src/B.ZIP", "b");
    run.tree.write("dst/files.bbs", "FIRST.ZIP first\r\n");
    run.tree.write("dst/files.bkp", "an old backup\r\n");
    run.readSource("A.ZIP one\r\nB.ZIP two\r\n");
    run.move({0});
    EXPECT_EQ(run.tree.read("dst/files.bkp"), "FIRST.ZIP first\r\n");
    // The area record keeps whether the backup was made and whether its list was written.
    EXPECT_TRUE(run.areas[1].backedUp);
    EXPECT_TRUE(run.areas[1].listWritten);
    EXPECT_FALSE(run.areas[0].listWritten) << "the source list is not saved yet";
    // After the first move B.ZIP is entry 0, so this mark moves it.
    run.move({0});
    EXPECT_EQ(run.tree.read("dst/files.bkp"), "FIRST.ZIP first\r\n") << "not made again";
    EXPECT_EQ(run.tree.read("dst/files.bbs"),
              "FIRST.ZIP first\r\nA.ZIP        one\r\nB.ZIP        two\r\n");
}

// A write-protected files.bkp stops only the backup. One message gives the system's error text,
// the old backup stays, and the file still moves.
TEST(MoveEntries, AFailedBackupOfTheTargetListGivesTheReasonAndTheMoveGoesOn) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "a");
    run.tree.write("dst/files.bbs", "FIRST.ZIP first\r\n");
    const std::string backup = run.tree.write("dst/files.bkp", "an old backup\r\n");
    ::chmod(backup.c_str(), 0444);  // a sysop's write-protected backup
    run.readSource("A.ZIP one\r\n");
    run.move({0});
    ASSERT_EQ(run.messages.messages.size(), 1u);
    const auto& lines = run.messages.messages[0].lines;
    EXPECT_EQ(lines[0], "The Files.bbs could not be backed up to Files.bkp");
    EXPECT_EQ(lines[1], "Permission denied") << "the system's text, not the error number";
    EXPECT_EQ(run.tree.read("dst/files.bkp"), "an old backup\r\n");
    EXPECT_EQ(run.tree.read("dst/A.ZIP"), "a");
}

// Both panes show DST, so the entry goes only to panes[0]. An upload line then lands on disk after
// the panes were read.
TEST(MoveEntries, APaneShowingTheTargetGetsTheEntryAndSavesTheListOnce) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "a");
    run.tree.write("dst/files.bbs", "OLD.ZIP old\r\n");
    run.readSource("A.ZIP one\r\n");
    filelist::FilePane& first = run.panes.panes[0];
    filelist::FilePane& second = run.panes.panes[1];
    run.readInto(first, 1);
    run.readInto(second, 1);
    // An upload line the BBS appends before the move.
    run.tree.write("dst/files.bbs", "OLD.ZIP old\r\nUP.ZIP uploaded\r\n");
    run.move({0});
    // OLD.ZIP and A.ZIP; UP.ZIP is not in the pane, whose read came before the upload.
    ASSERT_EQ(first.list.count(), 2);
    EXPECT_EQ(second.list.count(), 1) << "only pane 1 takes the entry";
    const filelist::FileEntry& added = first.list.entries[1];
    EXPECT_EQ(added.name, filelist::fillName("A.ZIP"));
    EXPECT_EQ(added.description, "one");
    EXPECT_EQ(added.areaIndex, 1);
    EXPECT_FALSE(first.list.changed) << "its files.bbs holds the line already";
    first.list.entries[0].description = "old, edited";
    // The pane's save rewrites its own entries at 14 columns and keeps the UP.ZIP line that
    // appeared on disk since the pane was read, verbatim and last.
    ASSERT_EQ(filelist::saveFileList(first.list, run.areas, run.config, run.messages),
              filelist::ListSaved::kYes);
    EXPECT_EQ(run.tree.read("dst/files.bbs"),
              "OLD.ZIP       old, edited\r\nA.ZIP         one\r\nUP.ZIP uploaded\r\n");
}

// The appended line goes before the end mark; a later save of the target pane keeps the mark at
// the end.
TEST(MoveEntries, APaneHoldingAListWithAnEndMarkSavesItAfterTheMove) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "a");
    run.tree.write("dst/files.bbs", "OLD.ZIP old\r\n\x1a");
    run.readSource("A.ZIP one\r\n");
    filelist::FilePane& target = run.panes.panes[0];
    run.readInto(target, 1);
    run.move({0});
    EXPECT_EQ(run.tree.read("dst/files.bbs"), "OLD.ZIP old\r\nA.ZIP        one\r\n\x1a");
    ASSERT_EQ(filelist::saveFileList(target.list, run.areas, run.config, run.messages),
              filelist::ListSaved::kYes);
    EXPECT_EQ(run.tree.read("dst/files.bbs"), "OLD.ZIP       old\r\nA.ZIP         one\r\n\x1a");
}

// The "*.ZIP" line shows as one entry per matching file. Moving B.ZIP writes a plain line carrying
// the group's description, while the source list keeps its pattern line unchanged.
TEST(MoveEntries, AWildcardMemberBecomesAPlainLineOfTheTarget) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "a");
    run.tree.write("src/B.ZIP", "b");
    run.readSource("*.ZIP the group\r\n");
    run.readInto(run.panes.panes[1], 1);
    ASSERT_EQ(run.names(), (std::vector<std::string>{"A.ZIP", "B.ZIP"}));
    run.move({1});
    EXPECT_EQ(run.tree.read("dst/files.bbs"), "B.ZIP        the group\r\n");
    EXPECT_EQ(run.names(), (std::vector<std::string>{"A.ZIP"}));
    const filelist::FileEntry& copy = run.panes.panes[1].list.entries.back();
    // The target pane's copy carries no pattern, so it is saved as an ordinary line.
    EXPECT_EQ(copy.pattern, nullptr);
    static_cast<void>(filelist::saveFileList(run.pane.list, run.areas, run.config, run.messages));
    EXPECT_EQ(run.tree.read("src/files.bbs"), "*.ZIP the group\r\n");
    // Set by hand so the save writes the target pane, whose B.ZIP line then takes the writer's
    // 14-column padding.
    run.panes.panes[1].list.changed = true;
    static_cast<void>(
        filelist::saveFileList(run.panes.panes[1].list, run.areas, run.config, run.messages));
    EXPECT_NE(run.tree.read("dst/files.bbs").find("B.ZIP         the group\r\n"),
              std::string::npos);
}

// With '+' as the extended-description mark, the continuation lines move with their entry and take
// the target list's LF ends.
TEST(MoveEntries, AnExtendedDescriptionKeepsItsLines) {
    MoveRun run;
    run.config.ExtendedDesc = '+';
    run.tree.write("src/A.ZIP", "a");
    run.tree.write("dst/files.bbs", "X x\n");
    run.readSource("A.ZIP first\r\n +second\r\n +third\r\n");
    run.move({0});
    EXPECT_EQ(run.tree.read("dst/files.bbs"), "X x\nA.ZIP        first\n +second\n +third\n");
}

// A name relative with a backslash and a name with an absolute path both land under their final
// component. The absolute source file is removed.
TEST(MoveEntries, ANameWithADirectoryGoesUnderItsFinalComponent) {
    MoveRun run;
    run.tree.write("src/sub/A.ZIP", "a");
    run.tree.write("elsewhere/B.ZIP", "b");
    run.readSource("SUB\\A.ZIP one\r\n" + run.tree.path("elsewhere/B.ZIP") + " two\r\n");
    run.move({0, 1});
    EXPECT_EQ(run.tree.read("dst/A.ZIP"), "a");
    EXPECT_EQ(run.tree.read("dst/B.ZIP"), "b");
    EXPECT_FALSE(MoveRun::exists(run.tree.path("elsewhere/B.ZIP")));
    EXPECT_EQ(run.tree.read("dst/files.bbs"), "A.ZIP        one\r\nB.ZIP        two\r\n");
}

// Through a symbolic link the target directory is the source directory, so the target file is the
// source file itself. There is no overwrite question, no pause, and the one file stays, yet the
// line is still appended to the target's separate list.
TEST(MoveEntries, ATargetThatIsTheSourceFileUnderAnotherSpellingIsNoOverwrite) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "a");
    // The target directory is the source directory under another path.
    ASSERT_EQ(::symlink(run.tree.path("src").c_str(), run.tree.path("alias").c_str()), 0);
    run.areas[1].downloadDir = run.tree.path("alias");
    // write returns the path it wrote, which here becomes the target's list, kept apart from
    // src/files.bbs.
    run.areas[1].listPath = run.tree.write("lists/dst.bbs", "");
    run.readSource("A.ZIP one\r\n");
    run.move({0});
    EXPECT_EQ(run.tree.read("src/A.ZIP"), "a") << "the one file stays";
    EXPECT_EQ(run.screen.keysLeft(), 0u);
    EXPECT_TRUE(run.sleeper.waits.empty()) << "no question, no MOVE ABORTED";
    EXPECT_EQ(run.tree.read("lists/dst.bbs"), "A.ZIP        one\r\n");
}

TEST(MoveEntries, IntoItsOwnAreaNothingMoves) {
    MoveRun run;
    run.tree.write("src/A.ZIP", "a");
    run.readSource("A.ZIP one\r\n");
    run.pane.list.marks = {0};
    // Without Down the first Enter confirms the selection and the second picks SRC itself.
    run.screen.pushKeys({keys::kEnter, keys::kEnter});  // the area list starts on SRC
    moveMarked(run.context, run.pane);
    EXPECT_EQ(run.names(), (std::vector<std::string>{"A.ZIP"}));
    EXPECT_FALSE(run.pane.list.changed);
    EXPECT_EQ(run.tree.read("src/files.bbs"), "A.ZIP one\r\n");
    // The marks are cleared even though nothing moved.
    EXPECT_TRUE(run.pane.list.marks.empty());
}

// The faults: each leaves both files and both lists as they were.
struct Untouched {
    // A reference only, so the MoveRun must outlive the check.
    const MoveRun& run;
    std::string sourceList;
    std::string targetList;
    std::string targetListPath;
    void check(const std::string& what) const {
        EXPECT_EQ(run.names(), (std::vector<std::string>{"A.ZIP"})) << what;
        EXPECT_EQ(run.tree.read("src/A.ZIP").size(), 200000u) << what;
        EXPECT_EQ(run.tree.read("src/files.bbs"), sourceList) << what;
        std::string list;
        // readWholeFile's zero return is taken as success; the target list is compared byte for
        // byte.
        EXPECT_EQ(platform::readWholeFile(targetListPath, list), 0);
        EXPECT_EQ(list, targetList) << what;
    }
};

// The target list is checked before any file moves: when it cannot be opened, the file stays and
// both lists keep their bytes.
TEST(MoveFaults, AReadOnlyTargetListMovesNothing) {
    MoveRun run;
    run.tree.write("src/A.ZIP", std::string(200000, 'a'));
    run.tree.write("dst/files.bbs", "X x\r\n");
    ASSERT_EQ(::chmod(run.tree.path("dst/files.bbs").c_str(), 0444), 0);
    run.readSource("A.ZIP one\r\n");
    run.move({0});
    Untouched{run, "A.ZIP one\r\n", "X x\r\n", run.tree.path("dst/files.bbs")}.check("list");
    EXPECT_FALSE(MoveRun::exists(run.tree.path("dst/A.ZIP")));
    ASSERT_FALSE(run.messages.messages.empty());
    EXPECT_EQ(run.messages.messages.back().lines[0], "The target files.bbs could not be opened");
    EXPECT_EQ(run.messages.messages.back().lines[1],
              "The description will be left in the original files.bbs");
}

TEST(MoveFaults, AReadOnlyTargetDirectoryKeepsTheFileAndTheLine) {
    testing::TempTree other;
    testing::ScratchMount mount(other.root(), "size=1m");
    // The mount is made read-only after mounting; a failure of either skips the test.
    if (!mount.mounted() || !mount.remountReadOnly()) {
        GTEST_SKIP() << "no right to mount a tmpfs";
    }
    // The target's list lives beside, writable; its download directory is
    // on a read-only file system.
    MoveRun run(other.root(), "");
    // The list goes into the writable tree, so only the download directory is read-only.
    run.areas[1].listPath = run.tree.write("lists/dst.bbs", "X x\r\n");
    run.tree.write("src/A.ZIP", std::string(200000, 'a'));
    run.readSource("A.ZIP one\r\n");
    run.move({0});
    Untouched{run, "A.ZIP one\r\n", "X x\r\n", run.tree.path("lists/dst.bbs")}.check("directory");
    ASSERT_FALSE(run.messages.messages.empty());
    EXPECT_EQ(run.messages.messages.back().lines[0], "error in moving file to destination:");
    EXPECT_EQ(run.messages.messages.back().lines[3], "Move Aborted");
}

// A 200000-byte file cannot fit in 64 KiB, so the copy fails partway. Only the list and the
// backup, made before the copy, may remain.
TEST(MoveFaults, AFullDiskDuringTheCopyLeavesNoPartOfIt) {
    testing::TempTree other;
    testing::ScratchMount mount(other.root(), "size=64k");
    if (!mount.mounted()) {
        GTEST_SKIP() << "no right to mount a tmpfs";
    }
    MoveRun run(other.root());
    other.write("files.bbs", "X x\r\n");
    run.tree.write("src/A.ZIP", std::string(200000, 'a'));
    run.readSource("A.ZIP one\r\n");
    run.move({0});
    Untouched{run, "A.ZIP one\r\n", "X x\r\n", other.path("files.bbs")}.check("full");
    std::vector<std::string> left;
    for (const auto& file : std::filesystem::directory_iterator(other.root())) {
        left.push_back(file.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"files.bbs", "files.bkp"}))
        << "no copy and no temporary file left";
    ASSERT_FALSE(run.messages.messages.empty());
    EXPECT_EQ(run.messages.messages.back().lines[0], "error in moving file to destination:");
}

TEST(MoveFaults, ALineThatCannotBeAppendedTakesTheFileBack) {
    testing::TempTree lists;
    testing::ScratchMount mount(lists.root(), "size=8k");
    if (!mount.mounted()) {
        GTEST_SKIP() << "no right to mount a tmpfs";
    }
    // The target list fills one page of a file system that has no other
    // free page: the file moves, its line cannot follow.
    const std::string list(4096 - 2, 'x');
    // The download directory is dst/ in the tree, so the file itself moves within one file system;
    // only the list is on the full one.
    MoveRun run("", lists.write("dst.bbs", list + "\r\n"));
    lists.write("filler", std::string(4096, 'f'));
    run.tree.write("src/A.ZIP", std::string(200000, 'a'));
    run.readSource("A.ZIP one\r\n");
    run.move({0});
    Untouched{run, "A.ZIP one\r\n", list + "\r\n", lists.path("dst.bbs")}.check("append");
    // The file was moved back out of dst/ once its line failed to append.
    EXPECT_FALSE(MoveRun::exists(run.tree.path("dst/A.ZIP")));
    ASSERT_FALSE(run.messages.messages.empty());
    EXPECT_EQ(run.messages.messages.back().lines[0],
              "The description could not be added to the target files.bbs");
    EXPECT_EQ(run.messages.messages.back().lines[2],
              "The file and its description stay where they were");
}

// A move of many files killed at a random moment, again and again: every
// file is in one of the two directories, and the list of the directory it
// is in holds its line (an extra line in the other list is allowed: it
// shows offline, and the duplicate search finds it).
struct KilledMove {
    // Four hundred files give the kills many moments to land between a file's arrival and its
    // line.
    static constexpr int kFiles = 400;

    static std::string nameOf(int i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.ZIP", i);
        return name;
    }

    KilledMove() {
        std::string list;
        for (int i = 0; i < kFiles; ++i) {
            run.tree.write("src/" + nameOf(i), "contents " + std::to_string(i));
            list += nameOf(i) + " file " + std::to_string(i) + "\r\n";
        }
        // A large target list: each append reads it, so a kill has time to
        // land between a file's arrival and its line, were the line second.
        std::string target;
        // Lines are added until the target list reaches 1 << 19 = 524288 bytes.
        for (int i = 0; target.size() < (std::size_t{1} << 19); ++i) {
            target += "OLD" + std::to_string(i) + ".ZIP an older file of the area\r\n";
        }
        run.tree.write("dst/files.bbs", target);
        run.readSource(list);
    }

    // The whole move of every file, then the save of the source list, in
    // a process of its own; its pid.
    pid_t start() {
        // The child runs the whole move and the save. _exit ends it without returning into the
        // test framework or running exit handlers.
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<std::int32_t> all(kFiles);
            for (int i = 0; i < kFiles; ++i) {
                all[static_cast<std::size_t>(i)] = i;
            }
            run.move(all);
            static_cast<void>(
                filelist::saveFileList(run.pane.list, run.areas, run.config, run.messages));
            ::_exit(0);
        }
        // In the parent, the child's pid, or -1 when fork failed; the rounds assert it is
        // positive.
        return pid;
    }

    // Files in neither directory, and files whose directory's list lacks
    // their line.
    std::pair<int, int> lost() const {
        // The name is filled out with blanks: one blank stands for any run.
        const auto oneBlank = [](const std::string& text) {
            std::string out;
            for (const char c : text) {
                if (c != ' ' || out.empty() || out.back() != ' ') {
                    out += c;
                }
            }
            return out;
        };
        const std::string lists[] = {oneBlank(run.tree.read("src/files.bbs")),
                                     oneBlank(run.tree.read("dst/files.bbs"))};
        int files = 0;
        int lines = 0;
        for (int i = 0; i < kFiles; ++i) {
            const std::string line = nameOf(i) + " file " + std::to_string(i) + "\r\n";
            bool somewhere = false;
            // Each directory holding the file must list its line; a file found in both is checked
            // on both sides, and a stray line in a list whose directory lacks the file is not
            // counted.
            for (int side = 0; side < 2; ++side) {
                if (MoveRun::exists(run.tree.path((side == 0 ? "src/" : "dst/") + nameOf(i)))) {
                    somewhere = true;
                    const std::string& list = lists[side];
                    lines += list.find(line) == std::string::npos ? 1 : 0;
                }
            }
            // A file in neither directory is lost.
            files += somewhere ? 0 : 1;
        }
        return {files, lines};
    }

    MoveRun run;
};

int waitForChild(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(MoveKills, AKilledMoveLeavesEveryFileWithItsLine) {
    // One uninterrupted run first: it sets the longest kill delay and must lose nothing and leave
    // the source list empty.
    long long fullRun = 0;
    {
        KilledMove whole;
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(waitForChild(whole.start()), 0);
        fullRun = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
        EXPECT_EQ(whole.lost(), std::make_pair(0, 0));
        EXPECT_EQ(whole.run.tree.read("src/files.bbs"), "");
    }
    // A fixed seed; each kill moment is drawn between zero and the measured full run, in
    // microseconds.
    std::mt19937 random(13);
    std::uniform_int_distribution<long long> moment(0, fullRun);
    int killedBeforeTheEnd = 0;
    int lostFiles = 0;
    int lostLines = 0;
    for (int round = 0; round < 20; ++round) {
        KilledMove move;
        const pid_t pid = move.start();
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        // A child that ended by the signal was killed before finishing; one that ended by itself
        // finished first.
        killedBeforeTheEnd += WIFSIGNALED(waitForChild(pid)) ? 1 : 0;
        const auto [files, lines] = move.lost();
        lostFiles += files;
        lostLines += lines;
    }
    EXPECT_EQ(lostFiles, 0);
    EXPECT_EQ(lostLines, 0);
    // More than 5 of the 20 rounds must be cut short, so the zero losses above cover interrupted
    // moves.
    EXPECT_GT(killedBeforeTheEnd, 5) << "most kills should land while the files move";
}

}  // namespace
}  // namespace quorbel::ops
