// Confirming, deleting and repositioning the selection of a pane, on real
// temporary directories and a memory screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>
#include <vector>

#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "ops/entries/confirm_selection.hpp"
#include "ops/entries/delete_marked.hpp"
#include "ops/entries/reposition_marked.hpp"
#include "support/operations_fixture.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ops {
namespace {

namespace keys = ui::keys;

// A fixture with one area, UPLOADS, whose files live in the tree's "files" directory.
struct PaneRun : testing::OperationsFixture<> {
    PaneRun() { addArea("UPLOADS", "files"); }

    // One entry per name, each file present on disk.
    void listOf(const std::vector<std::string>& names) {
        // Every name gets a real file and a files.bbs line "NAME about NAME" ending in CR LF, so
        // entries read as present.
        std::string bbs;
        for (const std::string& name : names) {
            tree.write("files/" + name, name);
            bbs += name + " about " + name + "\r\n";
        }
        tree.write("files/files.bbs", bbs);
        filelist::readFileList(pane.list, 0, true, areas, config, messages);
    }

    // The list's entry names, in list order, as fileNameOf gives them.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const filelist::FileEntry& entry : pane.list.entries) {
            out.emplace_back(filelist::fileNameOf(entry.name));
        }
        return out;
    }

    // True when the file with that name still exists in the area directory.
    bool onDisk(const std::string& name) const {
        struct stat info {};
        return ::stat(tree.path("files/" + name).c_str(), &info) == 0;
    }

    filelist::FilePane pane;
};

// Seven entries K to Q at positions 0 to 6; the reposition cases below are traced against these
// positions.
const std::vector<std::string> kSeven = {"K", "L", "M", "N", "O", "P", "Q"};

// The area name is cut to five characters ("UPLOA"), and a status other than present adds "Read
// Only" or "Offline" after the size.
TEST(SelectedLine, AreaPartDateSizeAndStatus) {
    AreaTable areas(2);
    areas[0].areaName = "UPLOADS";
    areas[1].areaName = "CD";
    filelist::FileList list;
    filelist::FileEntry entry;
    entry.name = filelist::fillName("FILE.ZIP");
    entry.dateText = "01/02/03";
    entry.sizeText = "   1234";
    for (const auto& [status, area, line] : std::vector<std::tuple<int, int, std::string>>{
             {filelist::kPresent, 0, " UPLOA FILE.ZIP     01/02/03    1234"},
             {filelist::kReadOnly, 1, " CD   FILE.ZIP     01/02/03    1234 Read Only"},
             {filelist::kOffline, 1, " CD   FILE.ZIP     01/02/03    1234 Offline"}}) {
        entry.status = static_cast<std::uint8_t>(status);
        entry.areaIndex = area;
        list.entries = {entry};
        EXPECT_EQ(formatSelectedLine(list, 0, areas), line);
    }
}

// With no marks, Enter marks the entry under the cursor (position 2), returns one mark and redraws
// once.
TEST(ConfirmSelection, NothingMarkedAndEnterMarksTheCursorEntry) {
    PaneRun run;
    run.listOf(kSeven);
    run.pane.cursorOffset = 2;
    run.screen.pushKeys({keys::kEnter});
    EXPECT_EQ(confirmSelection(run.context, run.pane), 1);
    EXPECT_EQ(run.pane.list.marks, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(run.panes.redraws, 1);
}

// Space then Esc returns 0 and keeps all marks; three spaces drop all three marks, leaving none.
// In the last run, Down moves to the second mark, space drops it (3), and Enter keeps 1 and 5,
// returning 2.
TEST(ConfirmSelection, DroppingEveryEntryLeavesNoMarksAndEscKeepsThem) {
    PaneRun run;
    run.listOf(kSeven);
    run.pane.list.marks = {1, 3, 5};
    run.screen.pushKeys({' ', keys::kEsc});
    EXPECT_EQ(confirmSelection(run.context, run.pane), 0);
    EXPECT_EQ(run.pane.list.marks, (std::vector<std::int32_t>{1, 3, 5})) << "Esc";
    run.screen.pushKeys({' ', ' ', ' '});
    EXPECT_EQ(confirmSelection(run.context, run.pane), 0);
    EXPECT_TRUE(run.pane.list.marks.empty()) << "all dropped";
    run.pane.list.marks = {1, 3, 5};
    run.screen.pushKeys({0, keys::kDown, ' ', keys::kEnter});
    EXPECT_EQ(confirmSelection(run.context, run.pane), 2);
    EXPECT_EQ(run.pane.list.marks, (std::vector<std::int32_t>{1, 5}));
}

// Marks 2, 5 and 7 are C, F and H, so those three lose both their entries and their files, and G,
// the last entry kept, remains.
TEST(DeleteMarked, RemovesExactlyTheConfirmedEntriesAndTheirFiles) {
    PaneRun run;
    run.listOf({"A", "B", "C", "D", "E", "F", "G", "H"});
    run.pane.list.marks = {2, 5, 7};
    run.screen.pushKeys({keys::kEnter});
    deleteMarked(run.context, run.pane);
    EXPECT_EQ(run.names(), (std::vector<std::string>{"A", "B", "D", "E", "G"}));
    EXPECT_FALSE(run.onDisk("C"));
    EXPECT_FALSE(run.onDisk("F"));
    EXPECT_FALSE(run.onDisk("H"));
    EXPECT_TRUE(run.onDisk("G"));
    EXPECT_TRUE(run.pane.list.changed);
    EXPECT_TRUE(run.pane.list.marks.empty());
    EXPECT_TRUE(run.messages.messages.empty());
}

// Entry 1 has no file and entry 2 is a comment, so deleting them only removes their lines; A keeps
// its entry and its file, and no error is reported.
TEST(DeleteMarked, AnOfflineEntryAndACommentLoseOnlyTheirLines) {
    PaneRun run;
    run.tree.write("files/A", "a");
    run.tree.write("files/files.bbs", "A first\r\nGONE.ZIP not here\r\n-- a comment\r\n");
    filelist::readFileList(run.pane.list, 0, true, run.areas, run.config, run.messages);
    run.pane.list.marks = {1, 2};
    run.screen.pushKeys({keys::kEnter});
    deleteMarked(run.context, run.pane);
    EXPECT_EQ(run.names(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(run.onDisk("A"));
    EXPECT_TRUE(run.messages.messages.empty());
}

// B is made read-only. The test expects its deletion to fail, B to keep its entry and its file,
// and one message naming its full path, while A and C are removed.
TEST(DeleteMarked, AFileThatCannotBeDeletedIsNamedAndKeepsItsEntry) {
    PaneRun run;
    run.listOf({"A", "B", "C"});
    ASSERT_EQ(::chmod(run.tree.path("files/B").c_str(), 0444), 0);
    run.pane.list.marks = {0, 1, 2};
    run.screen.pushKeys({keys::kEnter});
    deleteMarked(run.context, run.pane);
    EXPECT_EQ(run.names(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(run.onDisk("B"));
    ASSERT_EQ(run.messages.messages.size(), 1u);
    EXPECT_EQ(run.messages.messages[0].lines[0], "Could not delete the file:");
    EXPECT_EQ(run.messages.messages[0].lines[1], run.tree.path("files/B"));
}

// With Esc at the prompt, the list, the files and the changed flag stay as they were.
TEST(DeleteMarked, EscDeletesNothing) {
    PaneRun run;
    run.listOf({"A", "B"});
    run.screen.pushKeys({keys::kEsc});
    deleteMarked(run.context, run.pane);
    EXPECT_EQ(run.names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(run.onDisk("A"));
    EXPECT_FALSE(run.pane.list.changed);
}

// The first case traced: removing L(1) and N(3) leaves K M O P Q, and putting them before P, the
// cursor entry, gives K M O L N P Q. The last case puts P before Q, where it already is, yet still
// counts as a change.
TEST(RepositionMarked, TheMarkedEntriesStandBeforeTheCursorEntryInTheirOrder) {
    struct Case {
        std::vector<std::int32_t> marks;
        int cursor;
        std::string order;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 3}, 5, "KMOLNPQ"},
             {{4, 6}, 2, "KLOQMNP"},
             {{1, 2, 5}, 4, "KNLMPOQ"},
             {{0, 6}, 3, "LMKQNOP"},
             {{5}, 6, "KLMNOPQ"},
         }) {
        PaneRun run;
        run.listOf(kSeven);
        run.pane.list.marks = c.marks;
        run.pane.cursorOffset = c.cursor;
        EXPECT_TRUE(repositionMarked(run.pane, run.messages));
        std::string order;
        for (const std::string& name : run.names()) {
            order += name;
        }
        EXPECT_EQ(order, c.order) << "cursor " << c.cursor;
        EXPECT_TRUE(run.pane.list.marks.empty());
        EXPECT_TRUE(run.pane.list.changed);
    }
}

// 2 and 7 are taken out and put back, in their own order, just before 5, the entry the cursor was
// on.
TEST(RepositionMarked, TwoAndSevenBeforeFiveOfTen) {
    PaneRun run;
    run.listOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    run.pane.list.marks = {2, 7};
    run.pane.cursorOffset = 5;
    EXPECT_TRUE(repositionMarked(run.pane, run.messages));
    EXPECT_EQ(run.names(),
              (std::vector<std::string>{"0", "1", "3", "4", "2", "7", "5", "6", "8", "9"}));
}

// Cursor 4 is itself marked in the first run, and there are no marks in the second. Both runs give
// the same two-line refusal and leave order, marks and the changed flag untouched.
TEST(RepositionMarked, RefusedOnAMarkedCursorEntryOrWithoutMarks) {
    for (const auto& marks : {std::vector<std::int32_t>{2, 4}, std::vector<std::int32_t>{}}) {
        PaneRun run;
        run.listOf(kSeven);
        run.pane.list.marks = marks;
        run.pane.cursorOffset = 4;
        EXPECT_FALSE(repositionMarked(run.pane, run.messages));
        EXPECT_EQ(run.names(), kSeven);
        EXPECT_EQ(run.pane.list.marks, marks);
        EXPECT_FALSE(run.pane.list.changed);
        ASSERT_EQ(run.messages.messages.size(), 1u);
        EXPECT_EQ(run.messages.messages[0].lines,
                  (std::vector<std::string>{"You cannot insert before a selected file.  Please",
                                            "deselect the file or choose another position"}));
    }
}

}  // namespace
}  // namespace quorbel::ops
