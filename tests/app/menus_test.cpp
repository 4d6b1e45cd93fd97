// The menu bar's three menus on the main screen of a memory screen, over a
// real temporary area: where each box stands and its colours, the items
// carried out on the selection (the cursor entry when nothing is marked,
// and no mark left behind), the sorts, the description items and the File
// menu's list operations.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>
#include <vector>

#include "app/commands/command_dispatch.hpp"
#include "app/commands/command_table.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "platform/files/file_system.hpp"
#include "support/app_fixture.hpp"
#include "support/local_noon.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

namespace keys = ui::keys;

struct MenuRun : testing::AppRun {
    MenuRun() { addArea("UPLOADS", "New uploads", "files"); }

    // files.bbs as given; each named file is laid down with `size` bytes
    // where the sizes say so. Then the main screen shows the list.
    void read(const std::string& bbs, const std::vector<std::pair<std::string, int>>& sizes = {}) {
        for (const auto& [name, size] : sizes) {
            tree.write("files/" + name, std::string(static_cast<std::size_t>(size), 'x'));
        }
        tree.write("files/files.bbs", bbs);
        readPane(0, 0);
        makeMainScreen(true);
    }

    filelist::FilePane& pane() { return app.panes[0]; }
    filelist::FileList& list() { return app.panes[0].list; }

    // The entries' names, blank-separated; a comment shows as "-".
    std::string order() {
        std::string names;
        for (const filelist::FileEntry& entry : list().entries) {
            names += names.empty() ? "" : " ";
            names += entry.isComment() ? "-" : std::string(filelist::fileNameOf(entry.name));
        }
        return names;
    }

    AfterCommand choose(Command menu, std::initializer_list<int> codes) {
        screen->pushKeys(codes);
        return runCommand(app, menu);
    }
};

const std::string kFiveFiles =
    "A.ZIP one\r\nB.ZIP two\r\nC.ZIP three\r\nD.ZIP four\r\nE.ZIP five\r\n";

TEST(Menus, EachBoxStandsUnderItsTitleInItsColours) {
    struct Case {
        Command menu;
        int column, width, rows;
        std::string first, last;
        int secondHot;  // the column of row 1's hot letter in its label
    };
    for (const Case& c : std::vector<Case>{
             {Command::kFileMenu, 1, 14, 18, "Move", "eXit", 0},
             {Command::kSortMenu, 12, 5, 6, "Name", "size", 0},
             {Command::kDescriptionMenu, 18, 14, 5, "Remove", "Insert Comment", 0},
         }) {
        MenuRun run;
        run.read(kFiveFiles);
        const std::string_view title = c.menu == Command::kFileMenu   ? "File"
                                       : c.menu == Command::kSortMenu ? "Sort"
                                                                      : "Description";
        const auto pad = [&](const std::string& label) {
            return label + std::string(static_cast<std::size_t>(c.width) - label.size(), ' ');
        };
        bool seen = false;
        run.screen->onRead([&](const platform::MemoryScreen& s) {
            if (seen) {
                return;
            }
            seen = true;
            const int x = c.column;
            EXPECT_EQ(s.rowText(1, x - 1, 1), "\xc9") << title << ": the top border on row 1";
            EXPECT_EQ(s.attrAt(x - 1, 1), 0x70);
            EXPECT_EQ(s.rowText(2, x, c.width), pad(c.first)) << title;
            EXPECT_EQ(s.rowText(1 + c.rows, x, c.width), pad(c.last)) << title;
            EXPECT_EQ(s.rowText(2 + c.rows, x - 1, 1), "\xc8") << title << ": bottom border";
            EXPECT_EQ(s.rowText(2, x + c.width, 1), "\xba") << title << ": right border";
            // The highlight on the first row, its hot letter light red.
            EXPECT_EQ(s.attrAt(x, 2), 0x0C);
            EXPECT_EQ(s.attrAt(x + 1, 2), 0x0F);
            EXPECT_EQ(s.attrAt(x + c.width - 1, 2), 0x0F);
            // Any other row: black on grey, its hot letter red.
            EXPECT_EQ(s.attrAt(x + c.secondHot, 3), 0x74);
            EXPECT_EQ(s.attrAt(x + c.secondHot + 1, 3), 0x70);
            // The title on the bar: white on black, its first letter light red.
            EXPECT_EQ(s.attrAt(x, 0), 0x0C);
            EXPECT_EQ(s.attrAt(x + static_cast<int>(title.size()) - 1, 0), 0x0F);
        });
        EXPECT_EQ(run.choose(c.menu, {keys::kEsc}), AfterCommand::kGoOn);
        EXPECT_TRUE(seen);
        EXPECT_NE(run.screen->rowText(2, c.column, c.width), pad(c.first)) << "the box is gone";
        EXPECT_EQ(run.screen->attrAt(c.column, 0), 0x74) << title << " painted back";
        EXPECT_EQ(run.screen->attrAt(c.column + 1, 0), 0x70);
        EXPECT_TRUE(run.list().marks.empty());
        EXPECT_EQ(run.order(), "A.ZIP B.ZIP C.ZIP D.ZIP E.ZIP");
    }
}

TEST(Menus, TheBarTitlesAreBlackOnGreyFromTheFirstFrame) {
    MenuRun run;
    run.read(kFiveFiles);
    for (const auto& [column, length] :
         std::vector<std::pair<int, int>>{{1, 4}, {12, 4}, {18, 11}}) {
        EXPECT_EQ(run.screen->attrAt(column, 0), 0x74) << column;
        for (int x = column + 1; x < column + length; ++x) {
            EXPECT_EQ(run.screen->attrAt(x, 0), 0x70) << x;
        }
    }
    EXPECT_EQ(run.screen->attrAt(0, 0), 0x70);
    EXPECT_EQ(run.screen->attrAt(79, 0), 0x70);
}

// The File title stays lit while its item runs (here the Move's selected-files
// dialog waits for a key) and is painted back when the item is over.
TEST(Menus, TheFileTitleIsPaintedBackWhenItsItemIsOver) {
    MenuRun run;
    run.read(kFiveFiles);
    std::vector<std::pair<int, int>> titleAttrs;  // F and i at each key read
    run.screen->onRead([&](const platform::MemoryScreen& s) {
        titleAttrs.emplace_back(s.attrAt(1, 0), s.attrAt(2, 0));
    });
    run.choose(Command::kFileMenu, {'m', keys::kEsc});
    ASSERT_EQ(titleAttrs.size(), 2u);
    EXPECT_EQ(titleAttrs[1], std::make_pair(0x0C, 0x0F)) << "lit while the dialog is up";
    EXPECT_EQ(run.screen->attrAt(1, 0), 0x74);
    EXPECT_EQ(run.screen->attrAt(2, 0), 0x70);
}

TEST(Menus, TheHighlightWrapsAtBothEndsOfTheFileMenu) {
    MenuRun run;
    run.read(kFiveFiles);
    // PgDn to eXit, Down wraps to Move: its confirmation comes up (Esc).
    std::vector<std::string> dialogs;
    run.screen->onRead([&](const platform::MemoryScreen& s) {
        for (int y = 0; y < 25; ++y) {
            if (s.rowText(y).find("These files?") != std::string::npos) {
                dialogs.push_back("confirm");
                return;
            }
        }
    });
    EXPECT_EQ(run.choose(Command::kFileMenu, {0, keys::kPgDn, 0, keys::kDown, keys::kEnter}),
              AfterCommand::kGoOn);
    EXPECT_FALSE(dialogs.empty()) << "Move asked for its confirmation";
    EXPECT_EQ(run.order(), "A.ZIP B.ZIP C.ZIP D.ZIP E.ZIP");
    // Up on Move wraps to eXit.
    EXPECT_EQ(run.choose(Command::kFileMenu, {0, keys::kUp, keys::kEnter}), AfterCommand::kLeave);
    EXPECT_EQ(run.screen->overReads(), 1) << "only the Esc of the confirmation was made up";
}

TEST(Menus, AnItemOnTheCursorEntryLeavesNoMarkButMarkAllStays) {
    MenuRun run;
    run.read(kFiveFiles);
    run.pane().cursorOffset = 2;
    run.choose(Command::kFileMenu, {'V'});  // Verify
    EXPECT_TRUE(run.list().marks.empty());
    run.choose(Command::kFileMenu, {'s'});  // Save
    EXPECT_TRUE(run.list().marks.empty());
    run.choose(Command::kFileMenu, {'k'});  // marK all, by its small letter
    EXPECT_EQ(run.list().marks, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(run.screen->rowText(2, 1, 1), "*") << "the marks show";
    run.choose(Command::kFileMenu, {'u'});
    EXPECT_TRUE(run.list().marks.empty());
    EXPECT_EQ(run.screen->rowText(2, 1, 1), " ");
    // Marks the sysop made stay through an item that does not use them.
    run.list().marks = {1, 3};
    run.choose(Command::kFileMenu, {'S'});
    EXPECT_EQ(run.list().marks, (std::vector<std::int32_t>{1, 3}));
}

TEST(Menus, WithAnEmptyListOnlyTheFileMenuOpensAndOnlyItemsWithoutEntriesRun) {
    MenuRun run;
    run.read("");
    ASSERT_EQ(run.list().count(), 0);
    for (const Command menu : {Command::kSortMenu, Command::kDescriptionMenu}) {
        EXPECT_EQ(run.choose(menu, {}), AfterCommand::kGoOn);
        EXPECT_EQ(run.screen->overReads(), 0) << "no menu waited for a key";
    }
    // Right from File would open Sort, which has nothing to offer.
    EXPECT_EQ(run.choose(Command::kFileMenu, {0, keys::kRight}), AfterCommand::kGoOn);
    EXPECT_EQ(run.screen->keysLeft(), 0u);
    EXPECT_EQ(run.screen->overReads(), 0);
    run.messages->answers = {"NEW.ZIP"};
    run.choose(Command::kFileMenu, {'I'});  // Insert needs an entry to stand before
    run.choose(Command::kFileMenu, {'E'});  // rEname has none to rename
    EXPECT_EQ(run.messages->questions, 0u);
    EXPECT_EQ(run.list().count(), 0);
    EXPECT_TRUE(run.list().marks.empty());
    EXPECT_EQ(run.choose(Command::kFileMenu, {'x'}), AfterCommand::kLeave) << "eXit still leaves";
}

TEST(Menus, TheSortMenuSortsTheMarkedEntriesOrEveryFileEntryAroundTheComments) {
    const std::string bbs =
        "E.ZIP e\r\n- comment one\r\nC.ZIP c\r\nA.ZIP a\r\n- comment two\r\nF.ZIP f\r\n"
        "B.ZIP b\r\nD.ZIP d\r\nG.ZIP g\r\nH.ZIP h\r\n";
    const std::vector<std::pair<std::string, int>> sizes = {
        {"A.ZIP", 50}, {"B.ZIP", 10}, {"C.ZIP", 70}, {"D.ZIP", 20},
        {"E.ZIP", 60}, {"F.ZIP", 30}, {"G.ZIP", 40}, {"H.ZIP", 80}};
    struct Case {
        std::vector<std::int32_t> marks;
        std::vector<int> keys;
        std::string order;
    };
    for (const Case& c : std::vector<Case>{
             // Nothing marked: N sorts the file entries, the comments stay.
             {{}, {'N'}, "A.ZIP - B.ZIP C.ZIP - D.ZIP E.ZIP F.ZIP G.ZIP H.ZIP"},
             {{}, {'n'}, "H.ZIP - G.ZIP F.ZIP - E.ZIP D.ZIP C.ZIP B.ZIP A.ZIP"},
             // Entries 2, 5 and 9 (C 70, F 30, H 80): s, largest first.
             {{2, 5, 9}, {'s'}, "E.ZIP - H.ZIP A.ZIP - C.ZIP B.ZIP D.ZIP G.ZIP F.ZIP"},
             {{2, 5, 9}, {'S'}, "E.ZIP - F.ZIP A.ZIP - C.ZIP B.ZIP D.ZIP G.ZIP H.ZIP"},
             // x is no hot letter; Esc sorts nothing.
             {{}, {'x', keys::kEsc}, "E.ZIP - C.ZIP A.ZIP - F.ZIP B.ZIP D.ZIP G.ZIP H.ZIP"},
         }) {
        MenuRun run;
        run.read(bbs, sizes);
        run.list().marks = c.marks;
        for (const int key : c.keys) {
            run.screen->pushKeys({key});
        }
        runCommand(run.app, Command::kSortMenu);
        EXPECT_EQ(run.order(), c.order);
        EXPECT_EQ(run.list().changed, c.keys.back() != keys::kEsc) << c.order;
        EXPECT_EQ(run.list().marks.empty(), c.keys.back() != keys::kEsc || c.marks.empty());
    }
}

TEST(Menus, EnterOnTheFifthRowSortsByDateNewestFirst) {
    MenuRun run;
    run.read("OLD.ZIP\r\nNEW.ZIP\r\nMID.ZIP\r\n", {{"OLD.ZIP", 1}, {"NEW.ZIP", 1}, {"MID.ZIP", 1}});
    const std::vector<std::pair<std::string, int>> years = {
        {"OLD.ZIP", 1988}, {"NEW.ZIP", 2026}, {"MID.ZIP", 1999}};
    for (const auto& [name, year] : years) {
        EXPECT_EQ(
            platform::touchFile(run.tree.path("files/" + name), testing::localNoon(year, 6, 1)), 0);
    }
    filelist::readFileList(run.list(), 0, true, run.app.areas, run.app.config, *run.messages);
    run.choose(Command::kSortMenu,
               {0, keys::kDown, 0, keys::kDown, 0, keys::kDown, 0, keys::kDown, keys::kEnter});
    EXPECT_EQ(run.order(), "NEW.ZIP MID.ZIP OLD.ZIP");
}

// Wrapped long descriptions sorted to the top leave fewer entries on the
// screen than the cursor row: the cursor goes to the top row.
TEST(Menus, ASortLeavingTheCursorBeyondTheLastEntryShownPutsItOnTheTopRow) {
    std::string bbs;
    for (int i = 10; i < 20; ++i) {
        bbs += "A" + std::to_string(i) + ".ZIP short\r\n";
    }
    for (int i = 1; i <= 5; ++i) {
        bbs += "Z" + std::to_string(i) + ".ZIP " + std::string(200, 'x') + "\r\n";
    }
    MenuRun run;
    run.app.config.wrap = true;
    run.read(bbs);
    run.pane().cursorOffset = 20;
    run.app.mainScreen->redrawPane(run.pane());  // the cursor on the last row shown
    ASSERT_GT(run.pane().cursorOffset, 3);
    run.choose(Command::kSortMenu, {'n'});
    ASSERT_EQ(run.order().substr(0, 6), "Z5.ZIP");
    EXPECT_EQ(run.pane().topIndex, 0);
    EXPECT_EQ(run.pane().cursorOffset, 0);
}

TEST(Menus, EditOpensTheEditorForEachMarkedEntryHighestFirst) {
    MenuRun run;
    run.read(kFiveFiles);
    run.list().marks = {0, 2, 3};
    // Each editor takes one digit and F10: the order shows in the texts.
    run.choose(Command::kDescriptionMenu,
               {'e', '1', 0, keys::kF10, '2', 0, keys::kF10, '3', 0, keys::kF10});
    EXPECT_EQ(run.list().entries[3].description, "four1");
    EXPECT_EQ(run.list().entries[2].description, "three2");
    EXPECT_EQ(run.list().entries[0].description, "one3");
    EXPECT_EQ(run.list().entries[1].description, "two");
    EXPECT_TRUE(run.list().changed);
    EXPECT_TRUE(run.list().marks.empty());
    EXPECT_EQ(run.screen->overReads(), 0);

    // New starts from nothing, on the cursor entry alone.
    run.pane().cursorOffset = 1;
    run.choose(Command::kDescriptionMenu, {'N', 'z', 0, keys::kF10});
    EXPECT_EQ(run.list().entries[1].description, "z");
    EXPECT_TRUE(run.list().marks.empty());
}

TEST(Menus, AnInsertedCommentReadsBackAsACommentAfterEditing) {
    MenuRun run;
    run.read(kFiveFiles);
    run.pane().cursorOffset = 1;
    run.choose(Command::kDescriptionMenu, {0, keys::kUp, keys::kEnter});  // Insert Comment
    EXPECT_EQ(run.order(), "A.ZIP - B.ZIP C.ZIP D.ZIP E.ZIP");
    EXPECT_EQ(run.list().entries[1].description, "");
    EXPECT_TRUE(run.list().changed);
    run.choose(Command::kDescriptionMenu, {'E', 'H', 'i', 0, keys::kF10});
    EXPECT_EQ(run.list().entries[1].description, " Hi");
    run.choose(Command::kFileMenu, {'S'});
    filelist::readFileList(run.list(), 0, true, run.app.areas, run.app.config, *run.messages);
    EXPECT_EQ(run.order(), "A.ZIP - B.ZIP C.ZIP D.ZIP E.ZIP");
    EXPECT_EQ(run.list().entries[1].description, " Hi");
}

TEST(Menus, RemoveTakesTheConfirmedEntriesOutAndLeavesTheCursorOnAnEntry) {
    MenuRun run;
    run.read(kFiveFiles, {{"E.ZIP", 3}});
    run.pane().cursorOffset = 4;
    run.choose(Command::kDescriptionMenu, {'r', keys::kEsc});
    EXPECT_EQ(run.order(), "A.ZIP B.ZIP C.ZIP D.ZIP E.ZIP") << "Esc removes nothing";
    EXPECT_TRUE(run.list().marks.empty());
    EXPECT_FALSE(run.list().changed);
    run.choose(Command::kDescriptionMenu, {'R', keys::kEnter});
    EXPECT_EQ(run.order(), "A.ZIP B.ZIP C.ZIP D.ZIP");
    EXPECT_TRUE(run.list().changed);
    EXPECT_EQ(run.tree.read("files/E.ZIP"), "xxx") << "the file stays";
    EXPECT_LT(run.pane().cursorIndex(), run.list().count());
    EXPECT_EQ(run.pane().cursorIndex(), 3);
}

TEST(Menus, FileMenuInsertRenameTouchAndDelete) {
    MenuRun run;
    run.read(kFiveFiles, {{"A.ZIP", 1}, {"B.ZIP", 2}, {"NEW.ZIP", 4}});
    run.pane().cursorOffset = 1;
    run.messages->answers = {"COMMENTS", "NEW.ZIP", "OLD.ZIP"};
    run.choose(Command::kFileMenu, {'i'});
    run.choose(Command::kFileMenu, {'I'});
    EXPECT_EQ(run.order(), "A.ZIP NEW.ZIP - B.ZIP C.ZIP D.ZIP E.ZIP");
    EXPECT_EQ(run.list().entries[1].sizeText, "      4");
    EXPECT_EQ(run.list().entries[1].status, filelist::kPresent);

    // rEname on the cursor entry (NEW.ZIP, just inserted).
    run.list().changed = false;
    run.choose(Command::kFileMenu, {'e'});
    EXPECT_EQ(run.order(), "A.ZIP OLD.ZIP - B.ZIP C.ZIP D.ZIP E.ZIP");
    EXPECT_EQ(run.tree.read("files/OLD.ZIP"), "xxxx");
    EXPECT_TRUE(run.list().changed);

    // Touch File on two marks: new dates, the list not changed by it.
    run.list().changed = false;
    run.list().marks = {0, 3};
    EXPECT_EQ(platform::touchFile(run.tree.path("files/A.ZIP"), 100000000), 0);
    EXPECT_EQ(platform::touchFile(run.tree.path("files/B.ZIP"), 100000000), 0);
    run.choose(Command::kFileMenu, {'t'});
    const auto info = platform::queryFileInformation(run.tree.path("files/B.ZIP"));
    ASSERT_TRUE(info);
    EXPECT_GT(info->lastWrite, 100000000);
    EXPECT_GT(platform::queryFileInformation(run.tree.path("files/A.ZIP"))->lastWrite, 100000000);
    EXPECT_FALSE(run.list().changed);
    EXPECT_TRUE(run.list().marks.empty());

    // Delete through the File menu is Alt-R's: the file goes too.
    run.pane().cursorOffset = 0;
    run.choose(Command::kFileMenu, {'d', keys::kEnter});
    EXPECT_EQ(run.order(), "OLD.ZIP - B.ZIP C.ZIP D.ZIP E.ZIP");
    struct stat gone {};
    EXPECT_NE(::stat(run.tree.path("files/A.ZIP").c_str(), &gone), 0);
    EXPECT_TRUE(run.messages->messages.empty());
}

}  // namespace
}  // namespace quorbel
