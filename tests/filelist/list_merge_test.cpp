// A save over a list that something else rewrote since it was read: the
// pane's changes are merged into the list as it now is on disk, on real
// files, and only entries both sides changed differently are asked about.
#include "filelist/merge/list_merge.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "area_fixture.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/list_edits.hpp"
#include "filelist/sort_entries.hpp"
#include "support/recording_sleeper.hpp"

namespace quorbel::filelist {
namespace {

using testing::AreaFixture;

// Answers the conflict question as told, and keeps what it was shown.
class ScriptedQuestions final : public ConflictQuestions {
  public:
    // Returns the answer it was built with on every call, and records each call.
    explicit ScriptedQuestions(ConflictChoice answer) : answer_(answer) {}
    ConflictChoice askAboutConflicts(std::string_view area,
                                     const std::vector<ListConflict>& conflicts) override {
        // Counting the calls lets a test check that all conflicts came in a single question.
        ++asked;
        areaName = area;
        shown = conflicts;
        return answer_;
    }
    int asked = 0;
    std::string areaName;
    std::vector<ListConflict> shown;

  private:
    ConflictChoice answer_;
};

// sleeper stays null unless one is given; tests that check the waits pass a RecordingSleeper.
SaveHooks hooksWith(ConflictQuestions* questions, platform::Sleeper* sleeper = nullptr) {
    SaveHooks hooks;
    hooks.questions = questions;
    hooks.sleeper = sleeper;
    return hooks;
}

// Finds the first entry whose unpadded name matches, or returns -1 when none does.
std::int32_t indexOf(const FileList& list, std::string_view name) {
    for (std::int32_t i = 0; i < list.count(); ++i) {
        if (fileNameOf(list.entries[static_cast<std::size_t>(i)].name) == name) {
            return i;
        }
    }
    return -1;
}

void describe(FileList& list, std::string_view name, std::string_view description) {
    list.entries[static_cast<std::size_t>(indexOf(list, name))].description = description;
    // Sets changed so that the save has a change to write.
    list.changed = true;
}

void sortByName(FileList& list) {
    std::vector<FileEntry*> slots;
    for (FileEntry& entry : list.entries) {
        // Comment entries are left out of the sort and keep their places.
        if (!entry.isComment()) {
            slots.push_back(&entry);
        }
    }
    sortEntries(slots, kSortByName, true);
    list.changed = true;
}

// asRead is the list as read, paneChange the edit made in the pane, onDisk what was written to
// disk meanwhile, and saved the expected result; conflicts counts the entries the question shows.
struct MergeCase {
    const char* what;
    std::string asRead;
    std::function<void(FileList&)> paneChange;
    std::string onDisk;
    ConflictChoice answer;  // when asked
    std::string saved;
    int conflicts = 0;
};

TEST(MergedSave, ThreeListsMeet) {
    const std::string sortedABC = "A.ZIP         a\r\nB.ZIP         b\r\nC.ZIP         c\r\n";
    // Lines nobody changed keep their bytes from disk, and only entries the pane edited come out
    // padded, e.g. 'A.ZIP         a, edited' next to an unchanged 'B.ZIP b'.
    const MergeCase cases[] = {
        {"edited description, sorted elsewhere", "C.ZIP c\r\nA.ZIP a\r\nB.ZIP b\r\n",
         [](FileList& l) { describe(l, "A.ZIP", "a, edited"); }, sortedABC, ConflictChoice::kStop,
         "A.ZIP         a, edited\r\nB.ZIP         b\r\nC.ZIP         c\r\n"},
        {"removed entry, uploads inserted in the middle elsewhere",
         "A.ZIP a\r\nB.ZIP b\r\nC.ZIP c\r\n", [](FileList& l) { removeEntry(l, 1); },
         "A.ZIP a\r\nUP1.ZIP one\r\nUP2.ZIP two\r\nB.ZIP b\r\nC.ZIP c\r\n", ConflictChoice::kStop,
         "A.ZIP a\r\nUP1.ZIP one\r\nUP2.ZIP two\r\nC.ZIP c\r\n"},
        {"sorted here, description changed and upload added elsewhere",
         "C.ZIP c\r\nA.ZIP a\r\nB.ZIP b\r\n", sortByName,
         "C.ZIP c\r\nUP.ZIP up\r\nA.ZIP a, from disk\r\nB.ZIP b\r\n", ConflictChoice::kStop,
         "A.ZIP a, from disk\r\nB.ZIP b\r\nC.ZIP c\r\nUP.ZIP up\r\n"},
        {"moved away here, description changed elsewhere: keep the pane's",
         "A.ZIP a\r\nB.ZIP b\r\n", [](FileList& l) { removeEntry(l, 1); },
         "A.ZIP a\r\nB.ZIP b, from disk\r\n", ConflictChoice::kKeepPane, "A.ZIP a\r\n", 1},
        {"moved away here, description changed elsewhere: keep the disk's",
         "A.ZIP a\r\nB.ZIP b\r\n", [](FileList& l) { removeEntry(l, 1); },
         "A.ZIP a\r\nB.ZIP b, from disk\r\n", ConflictChoice::kKeepDisk,
         "A.ZIP a\r\nB.ZIP b, from disk\r\n", 1},
        {"comment line changed on both sides", "-- Header\r\nA.ZIP a\r\n",
         [](FileList& l) {
             l.entries[0].description = "-- Header, mine";
             l.changed = true;
         },
         "-- Header, theirs\r\nA.ZIP a\r\n", ConflictChoice::kKeepPane,
         "-- Header, mine\r\nA.ZIP a\r\n", 1},
        {"comment line changed alike on both sides, one added on disk", "-- Header\r\nA.ZIP a\r\n",
         [](FileList& l) {
             l.entries[0].description = "-- New header";
             l.changed = true;
         },
         "-- Top\r\n-- New header\r\nA.ZIP a\r\n", ConflictChoice::kStop,
         "-- Top\r\n-- New header\r\nA.ZIP a\r\n"},
        {"names listed twice, the second edited, sorted elsewhere",
         "A.ZIP first\r\nB.ZIP b\r\nA.ZIP second\r\n",
         [](FileList& l) {
             // The second of two A.ZIP entries is edited; the disk reorders them, yet the edit
             // still lands on the second one, so duplicate names are told apart by their order.
             l.entries[2].description = "second, edited";
             l.changed = true;
         },
         "A.ZIP first\r\nA.ZIP second\r\nB.ZIP b\r\n", ConflictChoice::kStop,
         "A.ZIP first\r\nA.ZIP         second, edited\r\nB.ZIP b\r\n"},
        {"end mark read, list rewritten without it", "A.ZIP a\r\nB.ZIP b\r\n\x1a",
         [](FileList& l) { describe(l, "A.ZIP", "a2"); }, "B.ZIP b\r\nA.ZIP a\r\n",
         ConflictChoice::kStop, "B.ZIP b\r\nA.ZIP         a2\r\n"},
        {"no end mark read, list rewritten with one", "A.ZIP a\r\nB.ZIP b\r\n",
         [](FileList& l) { describe(l, "A.ZIP", "a2"); }, "B.ZIP b\r\nA.ZIP a\r\nC.ZIP c\r\n\x1a",
         ConflictChoice::kStop, "B.ZIP b\r\nA.ZIP         a2\r\nC.ZIP c\r\n\x1a"},
    };
    // The Ctrl-Z end mark follows the disk: the saved list ends with it only when the list on disk
    // does, whatever was read.
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        AreaFixture area;
        area.writeList(c.asRead);
        area.read();
        c.paneChange(area.list);
        // Rewriting the list after the read makes the disk differ from what was read, so the save
        // has to merge.
        area.writeList(c.onDisk);
        ScriptedQuestions questions(c.answer);
        testing::RecordingSleeper sleeper;
        ASSERT_EQ(saveFileList(area.list, area.areas, area.config, area.messages,
                               hooksWith(&questions, &sleeper)),
                  ListSaved::kYes);
        EXPECT_EQ(area.listBytes(), c.saved);
        // All conflicts come in one question, and no question is asked when there are none.
        EXPECT_EQ(questions.asked, c.conflicts > 0 ? 1 : 0);
        EXPECT_EQ(static_cast<int>(questions.shown.size()), c.conflicts);
        // The backup is the list the merged save replaced, not the one first read.
        EXPECT_EQ(area.tree.read("files/files.bkp"), c.onDisk);
        EXPECT_FALSE(area.list.changed);
        // The pane now holds what was written, as read.
        EXPECT_EQ(area.list.asRead, c.saved);
        // Nothing here retries, so the sleeper never waits.
        EXPECT_TRUE(sleeper.waits.empty());
    }
}

// The sysop is told, in one short notice, that the list had changed on
// disk and how many changes went into it; the backup is the list the
// merged save replaced, also when the area was backed up before.
TEST(MergedSave, TellsWhatHappenedAndBacksUpTheReplacedList) {
    AreaFixture area;
    area.writeList("C.ZIP c\r\nA.ZIP a\r\nB.ZIP b\r\n");
    area.read();
    area.list.changed = true;
    // This first save backs the area up, so the later merged save runs with the area already
    // backed up.
    ASSERT_EQ(area.save(), ListSaved::kYes);  // backs the first version up
    describe(area.list, "A.ZIP", "a, edited");
    describe(area.list, "B.ZIP", "b, edited");
    removeEntry(area.list, indexOf(area.list, "C.ZIP"));
    const std::string sorted = "A.ZIP a\r\nB.ZIP b\r\nC.ZIP c\r\n";
    area.writeList(sorted);
    // Earlier messages are cleared so that only the merged save's notice is counted.
    area.messages.messages.clear();
    ASSERT_EQ(area.save(), ListSaved::kYes);
    EXPECT_EQ(area.listBytes(), "A.ZIP         a, edited\r\nB.ZIP         b, edited\r\n");
    // The backup is still replaced, this time by the sorted list that the merged save overwrote.
    EXPECT_EQ(area.tree.read("files/files.bkp"), sorted);
    ASSERT_EQ(area.messages.messages.size(), 1u);
    // The three changes are two descriptions and one removal.
    EXPECT_EQ(area.messages.messages[0].lines,
              std::vector<std::string>{"UPLOADS: the list had changed on disk (sorted "
                                       "elsewhere); your 3 changes were applied to it"});
}

// A conflict that nobody can be asked about (a batch run), or that the
// sysop stops at, leaves the list on disk as it is and the pane changed.
TEST(MergedSave, UnsettledConflictLeavesTheDiskAlone) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "stopped" : "nobody asked");
        AreaFixture area;
        area.writeList("A.ZIP a\r\nB.ZIP b\r\n");
        area.read();
        describe(area.list, "B.ZIP", "b, mine");
        const std::string onDisk = "B.ZIP b, theirs\r\nA.ZIP a\r\n";
        area.writeList(onDisk);
        ScriptedQuestions questions(ConflictChoice::kStop);
        // area.save passes no questions, so nobody can be asked.
        const ListSaved saved = asked ? saveFileList(area.list, area.areas, area.config,
                                                     area.messages, hooksWith(&questions))
                                      : area.save();
        EXPECT_EQ(saved, ListSaved::kNo);
        EXPECT_EQ(area.listBytes(), onDisk);
        EXPECT_TRUE(area.list.changed);
        if (asked) {
            ASSERT_EQ(questions.shown.size(), 1u);
            EXPECT_EQ(questions.areaName, "UPLOADS");
            EXPECT_EQ(questions.shown[0].name, "B.ZIP");
            EXPECT_EQ(questions.shown[0].paneText, "b, mine");
            EXPECT_EQ(questions.shown[0].diskText, "b, theirs");
            // When the sysop stops, no message is shown; only the case where nobody was asked
            // explains itself.
            EXPECT_TRUE(area.messages.messages.empty());
        } else {
            ASSERT_EQ(area.messages.messages.size(), 1u);
            const auto& lines = area.messages.messages[0].lines;
            EXPECT_EQ(lines[0],
                      "Files.bbs was not saved: it changed on disk in a way that cannot be merged");
            // The third line gives the number of conflicting entries.
            EXPECT_NE(lines[2].find("1 entry was changed differently here and on disk"),
                      std::string::npos)
                << lines[2];
        }
    }
}

// The same change on both sides is no conflict, and an upload line after a
// Ctrl-Z on disk becomes an entry before the mark.
TEST(MergedSave, SameChangeOnBothSidesIsNoConflict) {
    AreaFixture area;
    area.writeList("A.ZIP a\r\nB.ZIP b\r\n\x1a");
    area.read();
    describe(area.list, "B.ZIP", "b, fixed");
    // On disk, B got the same new description, the entries were reordered, and an upload line
    // follows the Ctrl-Z.
    area.writeList("B.ZIP b, fixed\r\nA.ZIP a\r\n\x1aUP.ZIP up\r\n");
    ScriptedQuestions questions(ConflictChoice::kStop);
    ASSERT_EQ(
        saveFileList(area.list, area.areas, area.config, area.messages, hooksWith(&questions)),
        ListSaved::kYes);
    EXPECT_EQ(questions.asked, 0);
    // The upload moves in front of the end mark, which stays last.
    EXPECT_EQ(area.listBytes(), "B.ZIP b, fixed\r\nA.ZIP a\r\nUP.ZIP up\r\n\x1a");
}

// Uploads that keep arriving while a save writes are waited out, a longer
// pause each time, before the save gives up and says so. The board here
// appends a line and turns the try down as the real save does when lines
// keep coming; once the board is quiet the real save runs.
TEST(MergedSave, UploadsThatKeepArrivingAreWaitedOut) {
    // With 2 busy tries the third try succeeds; with 10, the save gives up before the board is
    // quiet.
    for (const int busyTries : {2, 10}) {
        SCOPED_TRACE(std::to_string(busyTries) + " busy tries");
        AreaFixture area;
        const std::string list = area.writeList("A.ZIP a\r\n");
        area.read();
        area.list.changed = true;
        int tries = 0;
        SaveHooks hooks;
        testing::RecordingSleeper sleeper;
        hooks.sleeper = &sleeper;
        // Replaces the file write: each busy try appends an upload line to the list and reports
        // kUploadsKeptArriving, and once tries passes busyTries the real saveListFile runs.
        hooks.writeList = [&](const std::string& path, const platform::FileIdentity& read,
                              std::string_view contents, const std::string& backup) {
            if (++tries > busyTries) {
                return platform::saveListFile(path, read, contents, backup);
            }
            std::ofstream(list, std::ios::app) << "UP" << tries << ".ZIP upload\r\n";
            platform::ListSaveResult busy;
            busy.failure = platform::ListSaveFailure::kUploadsKeptArriving;
            busy.reason = "uploads kept arriving while it was saved";
            return busy;
        };
        const ListSaved saved =
            saveFileList(area.list, area.areas, area.config, area.messages, hooks);
        if (busyTries == 2) {
            EXPECT_EQ(saved, ListSaved::kYes);
            // The waits double from 250: two busy tries bring waits of 250 and 500, and the saved
            // list carries both uploads appended in between.
            EXPECT_EQ(sleeper.waits, (std::vector<int>{250, 500}));
            EXPECT_EQ(area.listBytes(), "A.ZIP         a\r\nUP1.ZIP upload\r\nUP2.ZIP upload\r\n");
            EXPECT_TRUE(area.messages.messages.empty());
        } else {
            EXPECT_EQ(saved, ListSaved::kNo);
            // The save stops after three waits of 250, 500 and 1000 and reports this, leaving the
            // pane still changed.
            EXPECT_EQ(sleeper.waits, (std::vector<int>{250, 500, 1000}));
            EXPECT_TRUE(area.list.changed);
            ASSERT_EQ(area.messages.messages.size(), 1u);
            const auto& lines = area.messages.messages[0].lines;
            EXPECT_EQ(lines[0],
                      "Files.bbs was not saved: uploads kept arriving while it was written");
            EXPECT_EQ(lines[1], "Nothing was lost; save again when the board is quieter");
        }
    }
}

}  // namespace
}  // namespace quorbel::filelist
