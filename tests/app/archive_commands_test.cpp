// The archive and adoption commands on the main screen's active pane:
// adoption after save-or-abandon (an abandoned change is not saved with the
// adoptions), AutoAdopt on reading, Alt-I against Use FILE_ID, and an empty
// list.
#include "app/commands/command_dispatch.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/commands/command_dispatch.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "platform/files/file_system.hpp"
#include "support/app_fixture.hpp"
#include "support/archivers.hpp"
#include "support/binary_run.hpp"
#include "support/local_noon.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

// Each test gets an app with the real archivers, its own temp directory, ZIP as the only adopted
// extension and "Default" as the default description. It has one area, ZIPS in directory "zips",
// and the main screen is built. Tests write files into the tree and then call show to read area 0
// into the active pane.
struct CommandRun : testing::AppRun {
    CommandRun() {
        testing::useRealArchivers(app.config);
        app.config.TempDir = tree.makeDirectory("tmp");
        app.config.Adopt = {"ZIP"};
        app.config.DefDescription = "Default";
        addArea("ZIPS", "Compressed uploads", "zips");
        makeMainScreen();
    }

    filelist::FilePane& pane() { return activePane(); }
    void show() { showArea(0); }
    // at() makes a missing entry fail the test with an exception instead of reading past the list.
    std::string description(std::size_t index) { return pane().list.entries.at(index).description; }
};

// Answering N to the save question rereads the list from disk before adopting. The edit is lost
// and the old text comes back. The list stays marked changed because of the adoption, so saving
// writes both lines.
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
    // The save's result is not checked; the file's bytes are.
    static_cast<void>(
        filelist::saveFileList(run.pane().list, run.app.areas, run.app.config, *run.messages));
    EXPECT_EQ(run.tree.read("zips/files.bbs"),
              "OLD.ZIP       Old text\r\nNEW.ZIP       Default\r\n");
}

// Each case gives the configured default description, the area charset, and the bytes expected on
// the adopted entry. Text already in the charset comes out unchanged.
TEST(AdoptCommand, TheDefaultDescriptionTakesTheCharset) {
    struct Case {
        std::string defDescription;
        text::Encoding charset;
        std::string description;
    };
    for (const Case& c : std::vector<Case>{
             {"Caf\xC3\xA9", text::Encoding::kCp437, "Caf\x82"},
             {"Caf\xC3\xA9", text::Encoding::kUtf8, "Caf\xC3\xA9"},
             {"Caf\x82", text::Encoding::kUtf8, "Caf\xC3\xA9"},
         }) {
        CommandRun run;
        run.app.config.DefDescription = c.defDescription;
        run.app.config.Charset = c.charset;
        run.tree.write("zips/files.bbs", "");
        run.show();
        // NEW.ZIP is written after the area is read, so only the command adopts it.
        run.tree.write("zips/NEW.ZIP", "x");
        runCommand(run.app, Command::kAdoptOrphans);
        ASSERT_EQ(run.pane().list.count(), 1);
        EXPECT_EQ(run.description(0), c.description) << c.defDescription;
    }
}

// Esc at the save question ends the whole command: the edit and the changed flag stay, and nothing
// is adopted.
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
        // With AutoAdopt on, reading the area adopts the waiting archive and marks the list
        // changed. With it off, the list is empty and unchanged.
        EXPECT_EQ(run.pane().list.count(), autoAdopt ? 1 : 0);
        EXPECT_EQ(run.pane().list.changed, autoAdopt);
    }
}

// The orphans of an area without a files.bbs, in `tree`'s "zips", dated
// alike: an archive whose FILE_ID.DIZ ends with empty lines, and a file
// that is no archive.
void writeNewArea(const testing::TempTree& tree) {
    tree.makeDirectory("zips");
    tree.write("work/FILE_ID.DIZ", "Space game\r\nfor two\r\n\r\n\r\n");
    ASSERT_TRUE(
        testing::makeArchive(tree.path("work"), tree.path("zips/GAME.ZIP"), {"FILE_ID.DIZ"}));
    tree.write("zips/NOTES.ZIP", "not an archive");
    for (const char* name : {"zips/GAME.ZIP", "zips/NOTES.ZIP"}) {
        ASSERT_EQ(platform::touchFile(tree.path(name), testing::localNoon(2024, 3, 9)), 0);
    }
}

// Alt-A followed by a save in the app, and the binary's -adopt on a second tree built the same
// way, must write the same files.bbs bytes.
TEST(AdoptCommand, ANewListGetsTheSameBytesFromAltAAsFromTheBatchAdoption) {
    CommandRun run;
    run.app.config.Touch_Adoptee = false;
    run.app.config.ExtendedDesc = '+';
    writeNewArea(run.tree);
    run.show();
    runCommand(run.app, Command::kAdoptOrphans);
    runCommand(run.app, Command::kSave);
    const std::string fromAltA = run.tree.read("zips/files.bbs");

    testing::TempTree batch;
    writeNewArea(batch);
    // The configuration mirrors CommandRun's settings and the two set just above, so any
    // difference in output comes from the two code paths.
    batch.write("quorbel.cfg",
                "BBS_TYPE GENERIC\nsysinfo areas.lst\nAdopt ZIP\nDefDescription Default\n"
                "Touch_Adoptee no\nExtendedDesc +\nZip_Extract unzip -o -C -qq\nTempDir " +
                    batch.makeDirectory("tmp") + "\n");
    batch.write("areas.lst", "AREACOUNT 1\nZIPS zips\n");
    const testing::BinaryRun run2 = testing::runQuorbelBinary(batch.root(), {"-adopt"});
    EXPECT_EQ(run2.status, 0) << run2.errors;
    const std::string fromBatch = batch.read("zips/files.bbs");

    EXPECT_EQ(fromAltA, fromBatch);
    // No empty first line, and no line holding only the marker.
    EXPECT_TRUE(fromAltA.rfind("GAME.ZIP ", 0) == 0 || fromAltA.rfind("NOTES.ZIP ", 0) == 0)
        << fromAltA;
    // The empty lines at the end of FILE_ID.DIZ are dropped, and its second line follows the first
    // with the ExtendedDesc marker.
    EXPECT_NE(fromAltA.find("Space game\r\n + for two\r\n"), std::string::npos) << fromAltA;
    EXPECT_EQ(fromAltA.find(" +\r\n"), std::string::npos) << fromAltA;
    // NOTES.ZIP is adopted even though it is not an archive.
    EXPECT_NE(fromAltA.find("NOTES.ZIP "), std::string::npos) << fromAltA;
}

TEST(ImportCommands, AltIMarksTheListChangedInAnyCaseUseFileIdOnlyWithADescription) {
    CommandRun run;
    run.tree.write("work/FILE_ID.DIZ", "From the archive\r\n");
    ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("zips/DIZ.ZIP"),
                                     {"FILE_ID.DIZ"}));
    run.tree.write("zips/PLAIN.ZIP", "no zip");
    run.tree.write("zips/files.bbs", "DIZ.ZIP       Old\r\nPLAIN.ZIP     Plain\r\n");
    run.show();
    // The cursor is on PLAIN.ZIP, which has no FILE_ID.DIZ, so Use FILE_ID leaves the list
    // unchanged. Alt-I then marks the list changed even though the description stays "Plain".
    run.pane().cursorOffset = 1;
    runCommand(run.app, Command::kUseFileId);
    EXPECT_FALSE(run.pane().list.changed);
    runCommand(run.app, Command::kImportDescriptions);
    EXPECT_TRUE(run.pane().list.changed);
    EXPECT_EQ(run.description(1), "Plain");
    run.pane().list.changed = false;
    run.pane().list.marks = {0, 1};
    // With both entries marked, only the archive with a FILE_ID.DIZ takes new text (the expected
    // value ends in a space). The marks are cleared afterwards.
    runCommand(run.app, Command::kUseFileId);
    EXPECT_TRUE(run.pane().list.changed);
    EXPECT_EQ(run.description(0), "From the archive ");
    EXPECT_EQ(run.description(1), "Plain");
    EXPECT_TRUE(run.pane().list.marks.empty());
}

// On an empty list none of these commands gives a message or marks the list changed, but adopting
// still adds the new archive.
TEST(ArchiveCommands, AnEmptyListDoesNothingButAdopt) {
    CommandRun run;
    run.tree.write("zips/files.bbs", "");
    run.show();
    for (const Command command : {Command::kContents, Command::kVerify, Command::kScanForVirii,
                                  Command::kView, Command::kImportDescriptions}) {
        runCommand(run.app, command);
    }
    EXPECT_TRUE(run.messages->messages.empty());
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
    // Marks 0 and 2 give one message each, in list order. Each message's first line is the
    // archive's path, and the marks are emptied.
    run.pane().list.marks = {0, 2};
    runCommand(run.app, Command::kVerify);
    ASSERT_EQ(run.messages->messages.size(), 2u);
    EXPECT_EQ(run.messages->messages[0].lines[0], run.tree.path("zips/ONE.ZIP"));
    EXPECT_EQ(run.messages->messages[1].lines[0], run.tree.path("zips/THREE.ZIP"));
    EXPECT_TRUE(run.pane().list.marks.empty());
}

}  // namespace
}  // namespace quorbel
