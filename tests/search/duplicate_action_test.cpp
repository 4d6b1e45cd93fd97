// The review's changes carried into an area's files.bbs and the panes that
// show it, on real temporary areas: the duplicate found by its own name and
// place in its list, a failed delete or a vanished line changing nothing,
// and a pane that takes the written list as the one it read.
#include "search/duplicate_action.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <array>

#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "search/duplicate_search.hpp"
#include "support/operations_fixture.hpp"

namespace quorbel::search {
namespace {

// A PaneAccess holding a single pane. paneShowingArea hands the pane out only when its list's
// areaIndex equals the area asked for, so an applied action reaches the pane only when a test has
// read that area into it.
class OnePane final : public ops::PaneAccess {
  public:
    // The pane starts at -1, which no area here has (they are 0 and 1). Until a test reads a list
    // into the pane, paneShowingArea returns null for every area.
    OnePane() { pane.list.areaIndex = -1; }
    filelist::FilePane* paneShowingArea(std::int32_t areaIndex) override {
        return pane.list.areaIndex == areaIndex ? &pane : nullptr;
    }
    // Counts redraws so a test can check that writing an area's list redrew the pane showing it
    // once.
    void redrawPane(filelist::FilePane&) override { ++redraws; }
    ScreenLock& screenLock() override { return lock; }

    filelist::FilePane pane;
    ScreenLock lock;
    int redraws = 0;
};

// Areas A0 (a0/) and A1 (a1/), each with the list and files given.
struct ActionRun : testing::OperationsFixture<OnePane> {
    // Every run gets two areas, A0 over a0/ and A1 over a1/, with indexes 0 and 1, as combineAreas
    // in search() expects.
    ActionRun() {
        for (int i = 0; i < 2; ++i) {
            addArea("A" + std::to_string(i), "a" + std::to_string(i));
        }
    }

    // The files.bbs text is written byte for byte. Each file gets the content "contents of NAME",
    // so files of different names never hold the same bytes. A name with a directory, such as
    // SUB/FOO.ZIP, needs that directory made first.
    void lay(int area, const std::string& bbs, const std::vector<std::string>& files) {
        const std::string dir = "a" + std::to_string(area) + "/";
        tree.write(dir + "files.bbs", bbs);
        for (const std::string& file : files) {
            tree.write(dir + file, "contents of " + file);
        }
    }

    // The search as the review gets it.
    void search() {
        CombinedEntries combined;
        combineAreas(combined, {0, 1}, areas, config, messages);
        // keepDuplicates takes the combined entries by move, so `combined` is not used after this
        // line.
        review.list = keepDuplicates(std::move(combined), duplicateRules(config));
        // Places are listed while the names are still as the list gives them. addFileInformation
        // then turns each name into a full path and fills in its size and date, as
        // AddFileInformation's test below shows.
        places = listPlaces(review.list);
        addFileInformation(review.list, areas, config);
    }

    // `index` is the entry's position in review.list, and `places` must be the ones listPlaces
    // gave for that list.
    ActionResult apply(std::int32_t index, DuplicateAction action) {
        return applyDuplicateAction(context, review, places, index, action);
    }

    // "NAME@area" of each duplicate left.
    std::vector<std::string> left() const {
        std::vector<std::string> out;
        for (const filelist::FileEntry& entry : review.list.entries) {
            out.push_back(std::string(filelist::baseName(filelist::fileNameOf(entry.name))) + "@" +
                          std::to_string(entry.areaIndex));
        }
        return out;
    }

    // lstat counts a path that is a link as present even when its target is gone. The tests use it
    // to tell kept files from deleted ones.
    bool exists(const std::string& relative) const {
        struct stat info {};
        return ::lstat(tree.path(relative).c_str(), &info) == 0;
    }

    filelist::FilePane review;
    std::vector<ListPlace> places;
};

// Each case gets a fresh run, so one case's deletes and backup never reach the next. Area 0's
// lines point to the files FOO.ZIP and SUB/FOO.ZIP, and area 1's line to its own FOO.ZIP.
TEST(DuplicateAction, TheDuplicatesOwnLineAndFileAreTheOnesChanged) {
    struct Case {
        const char* what;
        std::string list0;
        std::int32_t index;
        DuplicateAction action;
        std::string listAfter;
        std::vector<std::string> filesLeft, filesGone;
    };
    // Both lines give the key "foo", since the directory does not count. With area 1's line that
    // makes three duplicates, and the cases check that index 0 and index 1 each touch only their
    // own line and file.
    const std::string both = "FOO.ZIP       top\r\nSUB\\FOO.ZIP       below\r\n";
    // Two lines of one name: the second case shows that the line is chosen by its place among the
    // lines of that name, not by the first line that matches.
    const std::string twice = "FOO.ZIP       first\r\nFOO.ZIP       second\r\n";
    const Case cases[] = {
        {"a name with a directory is not the plain name",
         both,
         1,
         DuplicateAction::kDelete,
         "FOO.ZIP       top\r\n",
         {"a0/FOO.ZIP"},
         {"a0/SUB/FOO.ZIP"}},
        {"the plain name is not the one with a directory",
         both,
         0,
         DuplicateAction::kRemove,
         "SUB\\FOO.ZIP       below\r\n",
         {"a0/FOO.ZIP", "a0/SUB/FOO.ZIP"},
         {}},
        {"the second line of a name is the second",
         twice,
         1,
         DuplicateAction::kRemove,
         "FOO.ZIP       first\r\n",
         {"a0/FOO.ZIP"},
         {}},
        {"a description goes to its own line",
         twice,
         1,
         DuplicateAction::kDescription,
         "FOO.ZIP       first\r\nFOO.ZIP       new text\r\n",
         {"a0/FOO.ZIP"},
         {}},
    };
    for (const Case& c : cases) {
        ActionRun run;
        run.tree.makeDirectory("a0/SUB");
        run.lay(0, c.list0, {"FOO.ZIP", "SUB/FOO.ZIP"});
        run.lay(1, "FOO.ZIP       elsewhere\r\n", {"FOO.ZIP"});
        run.search();
        ASSERT_EQ(run.review.list.count(), 3) << c.what;
        // kDescription writes the description held in the review entry, so the entry is changed
        // before the action is applied.
        if (c.action == DuplicateAction::kDescription) {
            run.review.list.entries[static_cast<std::size_t>(c.index)].description = "new text";
        }
        EXPECT_EQ(run.apply(c.index, c.action), ActionResult::kDone) << c.what;
        EXPECT_EQ(run.tree.read("a0/files.bbs"), c.listAfter) << c.what;
        // files.bkp holds the list as it was before this save, the case's own list0.
        EXPECT_EQ(run.tree.read("a0/files.bkp"), c.list0) << c.what << ": the first save's backup";
        for (const std::string& file : c.filesLeft) {
            EXPECT_TRUE(run.exists(file)) << c.what << ": " << file;
        }
        for (const std::string& file : c.filesGone) {
            EXPECT_FALSE(run.exists(file)) << c.what << ": " << file;
        }
        // A description change keeps the entry in the review, while delete and remove drop it,
        // leaving 2 of the 3.
        EXPECT_EQ(run.left().size(), c.action == DuplicateAction::kDescription ? 3u : 2u) << c.what;
        EXPECT_TRUE(run.messages.messages.empty()) << c.what;
    }
}

TEST(DuplicateAction, PlacesMoveUpAsEarlierLinesOfTheirNameGo) {
    ActionRun run;
    run.lay(0, "FOO.ZIP       first\r\nFOO.ZIP       second\r\nFOO.ZIP       third\r\n",
            {"FOO.ZIP"});
    run.lay(1, "FOO.ZIP       elsewhere\r\n", {"FOO.ZIP"});
    run.search();
    // Index 0 is the line "first". Once it is removed, the review holds "second", "third" and area
    // 1's line, with "third" at index 1.
    ASSERT_EQ(run.apply(0, DuplicateAction::kRemove), ActionResult::kDone);
    // What was the third line is now the second of its name.
    ASSERT_EQ(run.apply(1, DuplicateAction::kRemove), ActionResult::kDone);
    // Only "second" is left. This shows that the second removal hit the line the place had moved
    // up to.
    EXPECT_EQ(run.tree.read("a0/files.bbs"), "FOO.ZIP       second\r\n");
}

TEST(DuplicateAction, ALineNoLongerListedOrAFileThatStaysChangesNothing) {
    for (const bool vanished : {true, false}) {
        ActionRun run;
        const std::string list0 = "FOO.ZIP       here\r\nBAR.ZIP       other\r\n";
        run.lay(0, list0, {"FOO.ZIP"});
        run.lay(1, "FOO.ZIP       elsewhere\r\n", {"FOO.ZIP"});
        run.search();
        std::string listNow = list0;
        // The list is rewritten after the search without FOO.ZIP, so the recorded place no longer
        // names any line.
        if (vanished) {
            listNow = "BAR.ZIP       other\r\n";
            run.tree.write("a0/files.bbs", listNow);
        } else {
            // In this round the file is made read-only, and the delete is expected to report
            // kNotDeleted.
            ASSERT_EQ(::chmod(run.tree.path("a0/FOO.ZIP").c_str(), 0444), 0);
        }
        EXPECT_EQ(run.apply(0, DuplicateAction::kDelete),
                  vanished ? ActionResult::kNotFound : ActionResult::kNotDeleted);
        EXPECT_TRUE(run.exists("a0/FOO.ZIP")) << "vanished " << vanished;
        EXPECT_EQ(run.tree.read("a0/files.bbs"), listNow);
        // Neither failure saves the list, so no backup is made.
        EXPECT_FALSE(run.exists("a0/files.bkp"));
        EXPECT_EQ(run.left(), (std::vector<std::string>{"FOO.ZIP@0", "FOO.ZIP@1"}));
        // Each failure gives exactly one message. When the line has vanished it names the file as
        // listed; when the delete fails it gives the full path.
        ASSERT_EQ(run.messages.messages.size(), 1u);
        const auto& lines = run.messages.messages[0].lines;
        if (vanished) {
            EXPECT_EQ(lines[1], "FOO.ZIP");
            EXPECT_NE(lines[2].find("nothing was deleted or removed"), std::string::npos);
        } else {
            EXPECT_EQ(lines[0], "Could not delete the file:");
            EXPECT_EQ(lines[1], run.tree.path("a0/FOO.ZIP"));
        }
    }
}

TEST(DuplicateAction, APaneOfTheAreaTakesTheWrittenListAsRead) {
    ActionRun run;
    run.lay(0, "FOO.ZIP       here\r\nBAR.ZIP       other\r\n", {"FOO.ZIP", "BAR.ZIP"});
    run.lay(1, "FOO.ZIP       elsewhere\r\n", {"FOO.ZIP"});
    // The pane reads area 0's list, with dates and sizes, before the upload below is appended.
    filelist::readFileList(run.panes.pane.list, 0, true, run.areas, run.config, run.messages);
    // The BBS appends an upload after the pane read its list.
    run.tree.write("a0/files.bbs",
                   "FOO.ZIP       here\r\nBAR.ZIP       other\r\nNEW.ZIP       upload\r\n");
    run.search();
    ASSERT_EQ(run.apply(0, DuplicateAction::kRemove), ActionResult::kDone);
    // The written list keeps NEW.ZIP, which the pane never read. The write starts from the list on
    // disk, not from the pane's older copy.
    const std::string written = "BAR.ZIP       other\r\nNEW.ZIP       upload\r\n";
    EXPECT_EQ(run.tree.read("a0/files.bbs"), written);

    filelist::FileList& shown = run.panes.pane.list;
    // The pane drops FOO.ZIP but does not gain NEW.ZIP: it holds only BAR.ZIP and is marked
    // changed.
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(filelist::fileNameOf(shown.entries[0].name), "BAR.ZIP");
    EXPECT_TRUE(shown.changed);
    EXPECT_EQ(run.panes.redraws, 1);
    // Saving the pane must succeed and leave the file exactly as written: the upload once, and
    // FOO.ZIP not back.
    EXPECT_EQ(filelist::saveFileList(shown, run.areas, run.config, run.messages),
              filelist::ListSaved::kYes)
        << "the pane's save is not refused as a list changed behind its back";
    EXPECT_EQ(run.tree.read("a0/files.bbs"), written) << "the upload once, FOO.ZIP not back";
    EXPECT_TRUE(run.messages.messages.empty());
}

}  // namespace
}  // namespace quorbel::search
