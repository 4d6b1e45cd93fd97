// Save or abandon before a changed list is replaced: nothing asked for an
// unchanged list, Y saves, Esc stays with the changes still counted, any
// other key abandons after saying what that means.
#include "app/screen/save_or_abandon.hpp"

#include <gtest/gtest.h>

#include <string>

#include "filelist/files_bbs_reader.hpp"
#include "support/app_fixture.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

struct SaveRun : testing::AppRun {
    // The fixture edits entry 0 from "old" to "new" and sets changed, so every test starts from an
    // unsaved pane unless it clears the flag itself.
    SaveRun() : AppRun(10) {
        addArea("ZIPS", "Compressed uploads", "zips");
        tree.write("zips/files.bbs", "A.ZIP old\r\n");
        // The pane is loaded from the list just written, so the file on disk stays "A.ZIP old"
        // until saveOrAbandon writes it.
        filelist::readFileList(pane.list, 0, false, app.areas, app.config, *app.messages);
        pane.list.entries[0].description = "new";
        pane.list.changed = true;
        // Each screen read adds one snapshot to shown, so shown.size() counts how many times the
        // code waited for a key.
        screen->onRead([this](const platform::MemoryScreen& s) {
            std::string box;  // the box's title row and its four rows
            for (int row = 10; row <= 14; ++row) {
                // Columns 10 to 61 of rows 10 to 14 are joined with "|" so a single find can match
                // text on any row of the box.
                box += s.rowText(row, 10, 61) + "|";
            }
            shown.push_back(box);
        });
    }

    std::string onDisk() const { return tree.read("zips/files.bbs"); }

    filelist::FilePane pane;
    std::vector<std::string> shown;
};

TEST(SaveOrAbandon, AnUnchangedListAsksNothing) {
    SaveRun run;
    // With changed cleared, saveOrAbandon must return true without reading a key, so nothing is
    // pushed and shown stays empty.
    run.pane.list.changed = false;
    EXPECT_TRUE(saveOrAbandon(run.app, run.pane, false));
    EXPECT_TRUE(run.shown.empty());
}

TEST(SaveOrAbandon, YesSavesTheList) {
    for (const int key : {'y', 'Y'}) {
        SaveRun run;
        run.screen->pushKeys({key});
        EXPECT_TRUE(saveOrAbandon(run.app, run.pane, false));
        // The saved line pads the name to 14 columns: "A.ZIP" is 5 characters plus 9 spaces, then
        // the description.
        EXPECT_EQ(run.onDisk(), "A.ZIP         new\r\n");
        EXPECT_FALSE(run.pane.list.changed);
        ASSERT_EQ(run.shown.size(), 1u);
        EXPECT_NE(run.shown[0].find("This file list has not been saved."), std::string::npos);
    }
}

TEST(SaveOrAbandon, EscStaysAndTheChangesStillCount) {
    SaveRun run;
    run.screen->pushKeys({ui::keys::kEsc});
    // Esc before a replace returns false, so the caller keeps the list, the file is not written
    // and changed stays set.
    EXPECT_FALSE(saveOrAbandon(run.app, run.pane, false));
    EXPECT_EQ(run.onDisk(), "A.ZIP old\r\n");
    EXPECT_TRUE(run.pane.list.changed) << "asked again before the list is replaced or at exit";
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_NE(run.shown[0].find("Press <esc> to abort"), std::string::npos) << run.shown[0];
    run.screen->pushKeys({'y'});
    // The final true argument is the at-the-end form; the pending edit is still in the pane, so
    // 'y' writes it then.
    EXPECT_TRUE(saveOrAbandon(run.app, run.pane, true));
    EXPECT_EQ(run.onDisk(), "A.ZIP         new\r\n") << "the changes were not lost";
}

TEST(SaveOrAbandon, AtTheEndEscGoesOnWithoutSaving) {
    SaveRun run;
    run.screen->pushKeys({ui::keys::kEsc});
    // At the end Esc still returns false but clears changed without writing, and the box offers no
    // abort line.
    EXPECT_FALSE(saveOrAbandon(run.app, run.pane, true));
    EXPECT_FALSE(run.pane.list.changed) << "the end goes on";
    EXPECT_EQ(run.onDisk(), "A.ZIP old\r\n");
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].find("Press <esc> to abort"), std::string::npos)
        << "no way back is offered at the end";
}

TEST(SaveOrAbandon, AnyOtherKeyAbandonsAfterSayingWhatThatMeans) {
    // Each case answers the question with a non-Y key and dismisses the loss notice with the next
    // one; in the third, 0 and kDown are taken under a single read, since three codes are consumed
    // in two reads.
    for (const std::vector<int>& keys :
         {std::vector<int>{'n', ' '}, std::vector<int>{ui::keys::kEnter, 'x'},
          std::vector<int>{0, ui::keys::kDown, 'x'}}) {
        SaveRun run;
        for (int code : keys) {
            run.screen->pushKeys({code});
        }
        EXPECT_TRUE(saveOrAbandon(run.app, run.pane, false));
        EXPECT_EQ(run.onDisk(), "A.ZIP old\r\n");
        EXPECT_FALSE(run.pane.list.changed);
        ASSERT_EQ(run.shown.size(), 2u) << "the second message waits for a key";
        EXPECT_NE(run.shown[1].find("Any changes made have been lost."), std::string::npos)
            << run.shown[1];
        // No key may be left over, so the loss notice must consume exactly one key.
        EXPECT_EQ(run.screen->keysLeft(), 0u);
    }
}

// The whole screen as text, a row a line.
std::string screenText(const platform::MemoryScreen& screen) {
    std::string text;
    // The loop reads a fixed 25 rows of 80 columns, so text beyond that area is not captured.
    for (int row = 0; row < 25; ++row) {
        text += screen.rowText(row, 0, 80) + "\n";
    }
    return text;
}

// The list was rewritten on disk while the pane changed the same entry:
// the box names the area and the entry with both texts, and P keeps the
// pane's, D the disk's, Esc stops the save with the pane still changed.
TEST(SaveOrAbandon, ConflictBoxKeepsThePanesTheDisksOrStops) {
    struct Case {
        int key;
        bool saved;
        const char* onDisk;
        const char* notice;
    };
    // The disk copy gains B.ZIP in front and rewrites A.ZIP's text, so the pane and the disk both
    // changed entry A.ZIP.
    const std::string theirs = "B.ZIP b\r\nA.ZIP theirs\r\n";
    const Case cases[] = {
        {'p', true, "B.ZIP b\r\nA.ZIP         new\r\n",
         "ZIPS: the list had changed on disk (1 entry added); your 1 change was applied to it"},
        {'D', true, "B.ZIP b\r\nA.ZIP theirs\r\n",
         "ZIPS: the list had changed on disk (1 entry added); the list on disk was kept as it is"},
        {ui::keys::kEsc, false, "B.ZIP b\r\nA.ZIP theirs\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SaveRun run;
        run.tree.write("zips/files.bbs", theirs);
        std::vector<std::string> screens;
        // This second onRead replaces the fixture's box callback for this run, so screens holds
        // whole-screen snapshots.
        run.screen->onRead(
            [&](const platform::MemoryScreen& s) { screens.push_back(screenText(s)); });
        // 'y' starts the save and 'x' is shown the box without answering it, so the box is read
        // twice and c.key answers on the third read.
        run.screen->pushKeys({'y', 'x', c.key});
        EXPECT_EQ(saveOrAbandon(run.app, run.pane, false), c.saved);
        EXPECT_EQ(run.onDisk(), c.onDisk);
        // Only a completed save clears changed; after Esc the pane still holds its edit.
        EXPECT_EQ(run.pane.list.changed, !c.saved);
        ASSERT_EQ(screens.size(), 3u) << "the save question, then the box: x is no answer";
        const std::string& box = screens[1];
        EXPECT_NE(box.find("The list of area ZIPS was changed on disk too."), std::string::npos)
            << box;
        EXPECT_NE(box.find("A.ZIP"), std::string::npos) << box;
        EXPECT_NE(box.find("here:    new"), std::string::npos) << box;
        EXPECT_NE(box.find("on disk: theirs"), std::string::npos) << box;
        EXPECT_NE(box.find("P keep the pane's texts   D keep the disk's   Esc stop the save"),
                  std::string::npos)
            << box;
        // The fixture's message sink is a RecordingMessages, so the notice text can be checked
        // line by line.
        auto* messages = dynamic_cast<testing::RecordingMessages*>(run.app.messages.get());
        ASSERT_NE(messages, nullptr);
        if (c.notice != nullptr) {
            ASSERT_EQ(messages->messages.size(), 1u);
            EXPECT_EQ(messages->messages[0].lines, std::vector<std::string>{c.notice});
        } else {
            EXPECT_TRUE(messages->messages.empty()) << "the sysop chose to stop";
        }
    }
}

// Both panes on one area: after one saves, the other (unchanged) shows
// the list as written; a pane with changes of its own keeps them, and its
// save merges them into what the first one wrote.
TEST(SaveOrAbandon, BothPanesOnOneAreaStayRight) {
    SaveRun run;
    run.tree.write("zips/files.bbs", "A.ZIP a\r\nB.ZIP b\r\n");
    for (filelist::FilePane& pane : run.app.panes) {
        filelist::readFileList(pane.list, 0, false, run.app.areas, run.app.config,
                               *run.app.messages);
    }
    filelist::FilePane& first = run.app.panes[0];
    filelist::FilePane& second = run.app.panes[1];
    first.list.entries[0].description = "a, first pane";
    first.list.changed = true;
    // The first save rewrites the file; the second pane, having no changes, is reloaded from what
    // was written, and asRead matches the disk.
    ASSERT_TRUE(savePane(run.app, first));
    EXPECT_EQ(second.list.entries[0].description, "a, first pane") << "shows what was written";
    EXPECT_EQ(second.list.asRead, run.onDisk());

    second.list.entries[1].description = "b, second pane";
    second.list.changed = true;
    first.list.entries[0].description = "a, first again";
    first.list.changed = true;
    ASSERT_TRUE(savePane(run.app, first));
    // A pane with its own unsaved edits is not reloaded, so its entry 0 keeps the older text from
    // the first save.
    EXPECT_EQ(second.list.entries[0].description, "a, first pane") << "its own changes stay";
    ASSERT_TRUE(savePane(run.app, second));
    // Saving the second pane merges its entry 1 edit into the file that holds the first pane's
    // latest entry 0.
    EXPECT_EQ(run.onDisk(), "A.ZIP         a, first again\r\nB.ZIP         b, second pane\r\n");
    EXPECT_EQ(first.list.entries[1].description, "b, second pane")
        << "the first pane, unchanged now, shows the merged list";
}

}  // namespace
}  // namespace quorbel
