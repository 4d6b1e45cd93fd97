// The archive and adoption commands on the main screen's active pane:
// adoption after save-or-abandon (an abandoned change is not saved with the
// adoptions), AutoAdopt on reading, Alt-I against Use FILE_ID, and an empty
// list.
#include "app/archive_commands.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/area_change.hpp"
#include "app/command_dispatch.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/archivers.hpp"
#include "support/memory_app.hpp"
#include "support/recording_messages.hpp"
#include "support/recording_sleeper.hpp"
#include "support/temp_tree.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

struct CommandRun {
    CommandRun() {
        const testing::MemoryApp memory = testing::useMemoryScreen(app);
        screen = memory.screen;
        testing::useRealArchivers(app.config);
        app.config.TempDir = tree.makeDirectory("tmp");
        app.config.Adopt = {"ZIP"};
        app.config.DefDescription = "Default";
        AreaRecord area;
        area.areaName = "ZIPS";
        area.areaTitle = "Compressed uploads";
        area.downloadDir = tree.makeDirectory("zips");
        app.areas = {area};
        app.mainScreen = std::make_unique<MainScreen>(
            PaneContext{*app.windows, app.config, app.areas}, app.panes);
    }

    filelist::FilePane& pane() { return *app.mainScreen->activeView().pane; }
    void show() { showArea(app, app.mainScreen->activeView(), 0); }
    std::string description(std::size_t index) { return pane().list.entries.at(index).description; }
    testing::RecordingMessages& messages() {
        return static_cast<testing::RecordingMessages&>(*app.messages);
    }

    testing::TempTree tree;
    std::ostringstream out;
    std::ostringstream err;
    testing::RecordingSleeper sleeper;
    App app{AppStreams{out, err, sleeper}};
    platform::MemoryScreen* screen = nullptr;
};

TEST(AdoptCommand, AbandonedChangesAreReadAwayBeforeAdopting) {
    CommandRun run;
    run.tree.write("zips/files.bbs", "OLD.ZIP       Old text\r\n");
    run.tree.write("zips/OLD.ZIP", "x");
    run.show();
    run.pane().list.entries[0].description = "edited, then abandoned";
    run.pane().list.changed = true;
    run.tree.write("zips/NEW.ZIP", "x");
    run.screen->pushKeys({'N', ' '});  // abandon, and the key the box asks for
    runCommand(run.app, Command::kAdoptOrphans);
    ASSERT_EQ(run.pane().list.count(), 2);
    EXPECT_EQ(run.description(0), "Old text");
    EXPECT_EQ(run.description(1), "Default");
    EXPECT_TRUE(run.pane().list.changed);
    filelist::saveFileList(run.pane().list, run.app.areas, run.app.config, run.messages());
    EXPECT_EQ(run.tree.read("zips/files.bbs"),
              "OLD.ZIP       Old text\r\nNEW.ZIP       Default\r\n");
}

TEST(AdoptCommand, EscKeepsTheChangesAndAdoptsNothing) {
    CommandRun run;
    run.tree.write("zips/files.bbs", "OLD.ZIP       Old text\r\n");
    run.show();
    run.pane().list.entries[0].description = "edited";
    run.pane().list.changed = true;
    run.tree.write("zips/NEW.ZIP", "x");
    run.screen->pushKeys({ui::keys::kEsc});
    runCommand(run.app, Command::kAdoptOrphans);
    EXPECT_EQ(run.pane().list.count(), 1);
    EXPECT_EQ(run.description(0), "edited");
    EXPECT_TRUE(run.pane().list.changed);
}

TEST(AdoptCommand, AutoAdoptRunsWhenTheOnlyAreaIsRead) {
    for (const bool autoAdopt : {true, false}) {
        CommandRun run;
        run.app.config.AutoAdopt = autoAdopt;
        run.tree.write("zips/files.bbs", "");
        run.tree.write("zips/NEW.ZIP", "x");
        run.show();
        EXPECT_EQ(run.pane().list.count(), autoAdopt ? 1 : 0);
        EXPECT_EQ(run.pane().list.changed, autoAdopt);
    }
}

TEST(ImportCommands, AltIMarksTheListChangedInAnyCaseUseFileIdOnlyWithADescription) {
    CommandRun run;
    run.tree.write("work/FILE_ID.DIZ", "From the archive\r\n");
    ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("zips/DIZ.ZIP"),
                                     {"FILE_ID.DIZ"}));
    run.tree.write("zips/PLAIN.ZIP", "no zip");
    run.tree.write("zips/files.bbs", "DIZ.ZIP       Old\r\nPLAIN.ZIP     Plain\r\n");
    run.show();
    run.pane().cursorOffset = 1;
    runCommand(run.app, Command::kUseFileId);
    EXPECT_FALSE(run.pane().list.changed);
    runCommand(run.app, Command::kImportDescriptions);
    EXPECT_TRUE(run.pane().list.changed);
    EXPECT_EQ(run.description(1), "Plain");
    run.pane().list.changed = false;
    run.pane().list.marks = {0, 1};
    runCommand(run.app, Command::kUseFileId);
    EXPECT_TRUE(run.pane().list.changed);
    EXPECT_EQ(run.description(0), "From the archive ");
    EXPECT_EQ(run.description(1), "Plain");
    EXPECT_TRUE(run.pane().list.marks.empty());
}

TEST(ArchiveCommands, AnEmptyListDoesNothingButAdopt) {
    CommandRun run;
    run.tree.write("zips/files.bbs", "");
    run.show();
    for (const Command command : {Command::kContents, Command::kVerify, Command::kScanForVirii,
                                  Command::kView, Command::kImportDescriptions}) {
        runCommand(run.app, command);
    }
    EXPECT_TRUE(run.messages().messages.empty());
    EXPECT_FALSE(run.pane().list.changed);
    run.tree.write("zips/NEW.ZIP", "x");
    runCommand(run.app, Command::kAdoptOrphans);
    EXPECT_EQ(run.pane().list.count(), 1);
}

TEST(ArchiveCommands, VerifyTakesTheMarksInOrderAndEmptiesThem) {
    CommandRun run;
    run.tree.write("work/A.TXT", "a");
    for (const char* name : {"ONE.ZIP", "TWO.ZIP", "THREE.ZIP"}) {
        ASSERT_TRUE(testing::makeArchive(run.tree.path("work"),
                                         run.tree.path(std::string("zips/") + name), {"A.TXT"}));
    }
    run.tree.write("zips/files.bbs", "ONE.ZIP x\r\nTWO.ZIP x\r\nTHREE.ZIP x\r\n");
    run.show();
    run.pane().list.marks = {0, 2};
    runCommand(run.app, Command::kVerify);
    ASSERT_EQ(run.messages().messages.size(), 2u);
    EXPECT_EQ(run.messages().messages[0].lines[0], run.tree.path("zips/ONE.ZIP"));
    EXPECT_EQ(run.messages().messages[1].lines[0], run.tree.path("zips/THREE.ZIP"));
    EXPECT_TRUE(run.pane().list.marks.empty());
}

}  // namespace
}  // namespace quorbel
