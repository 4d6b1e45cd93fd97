// -adopt and -file_id over every area of a real tree with real archives:
// only the lists that change are written (with their backup), one "." per
// area, the report on standard output, and an unreadable list left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "batch/adopt_all_areas.hpp"
#include "batch/import_all_descriptions.hpp"
#include "core/message_boxes.hpp"
#include "support/archivers.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::batch {
namespace {

namespace fs = std::filesystem;

struct BatchRun {
    explicit BatchRun(int areaCount) {
        // The real archivers are used, so archive() and extraction go through actual archive files
        // rather than stubs.
        testing::useRealArchivers(config);
        config.TempDir = tree.makeDirectory("tmp");
        // Only ZIP and ARJ files are adopted, which is why NOTES.TXT in AREA2 never gains an
        // entry.
        config.Adopt = {"ZIP", "ARJ"};
        config.Touch_Adoptee = false;
        for (int i = 0; i < areaCount; ++i) {
            AreaRecord area;
            area.areaName = "AREA" + std::to_string(i + 1);
            area.areaTitle = "Area number " + std::to_string(i + 1);
            // Each area gets its own download directory named after the area, such as AREA1, under
            // the temporary tree.
            area.downloadDir = tree.makeDirectory(area.areaName);
            areas.push_back(area);
        }
    }
    // An archive in an area holding a FILE_ID.DIZ of the text.
    void archive(const std::string& area, const std::string& name, const std::string& text) {
        const std::string work = tree.makeDirectory("work-" + name);
        tree.write("work-" + name + "/FILE_ID.DIZ", text);
        // The work directory exists only to hold FILE_ID.DIZ while it is packed, and is removed
        // once the archive is made.
        ASSERT_TRUE(testing::makeArchive(work, tree.path(area + "/" + name), {"FILE_ID.DIZ"}));
        fs::remove_all(work);
    }
    void run(void (*mode)(BatchContext&)) {
        // Messages go to err, and failures records how many were shown, so a test can require zero
        // or exactly one.
        StreamMessages messages(err);
        BatchContext context{config, areas, out, messages, jobs};
        mode(context);
        failures = messages.shownCount();
    }

    testing::TempTree tree;
    AppConfig config;
    AreaTable areas;
    std::ostringstream out;
    std::ostringstream err;
    ops::BackgroundJobs jobs;
    int failures = 0;
};

TEST(AdoptAllAreas, AdoptsOrphansAndWritesOnlyTheListsThatGainedEntries) {
    BatchRun batch(3);
    const std::string listed = "OLD.ZIP       Old one\r\n";
    batch.tree.write("AREA1/files.bbs", listed);
    batch.tree.write("AREA1/OLD.ZIP", "x");
    batch.archive("AREA1", "NEW.ZIP", "Brand new\r\n");
    batch.tree.write("AREA2/files.bbs", listed);
    batch.tree.write("AREA2/OLD.ZIP", "x");
    batch.tree.write("AREA2/NOTES.TXT", "not adopted");
    batch.archive("AREA3", "FIRST.ARJ", "First upload\r\n");  // no list yet
    batch.run(adoptAllAreas);
    // The adopted description is stored with a trailing space, as in "Brand new ", and OLD.ZIP's
    // line stays as written.
    EXPECT_EQ(batch.tree.read("AREA1/files.bbs"), listed + "NEW.ZIP       Brand new \r\n");
    EXPECT_EQ(batch.tree.read("AREA1/files.bkp"), listed);
    // AREA2 gained nothing, so its list is not rewritten and no backup is made.
    EXPECT_FALSE(fs::exists(batch.tree.path("AREA2/files.bkp")));
    EXPECT_EQ(batch.tree.read("AREA3/files.bbs"), "FIRST.ARJ     First upload \r\n");
    // Each area prints one dot after its own adoption report, so AREA1 prints its report then ".",
    // AREA2 only ".", and AREA3 its report then ".".
    EXPECT_EQ(batch.out.str(),
              "Adopting files in all areas\n"
              "\nadopting file NEW.ZIP\nin area Area number 1\n"
              "with description: Brand new \n\n"
              "..\nadopting file FIRST.ARJ\nin area Area number 3\n"
              "with description: First upload \n\n"
              ".");
    EXPECT_EQ(batch.failures, 0) << batch.err.str();
}

TEST(AdoptAllAreas, AListThatCannotBeReadIsNotReplaced) {
    BatchRun batch(1);
    // files.bbs is a link to itself, so reading the list fails.
    fs::create_symlink("files.bbs", batch.tree.path("AREA1/files.bbs"));
    batch.tree.write("AREA1/NEW.ZIP", "x");
    batch.run(adoptAllAreas);
    EXPECT_TRUE(fs::is_symlink(batch.tree.path("AREA1/files.bbs")));
    EXPECT_GE(batch.failures, 1);
    EXPECT_NE(batch.err.str().find("was left alone"), std::string::npos);
    // The failed area still prints its dot but no adoption report.
    EXPECT_EQ(batch.out.str(), "Adopting files in all areas\n.");
}

TEST(ImportAllDescriptions, ReplacesDescriptionsAndWritesOnlyChangedLists) {
    BatchRun batch(3);
    batch.archive("AREA1", "GAME.ZIP", "A game\r\n");
    batch.archive("AREA1", "SAME.ARJ", "Unchanged\r\n");
    batch.tree.write("AREA1/PLAIN.TXT", "text");
    // The comment line, the non-archive PLAIN.TXT and GONE.ZIP with no file behind it must all
    // survive as they are; only GAME.ZIP's text differs from its archive.
    batch.tree.write("AREA1/files.bbs",
                     "-- games --\r\n"
                     "GAME.ZIP      Old text\r\n"
                     "SAME.ARJ      Unchanged \r\n"
                     "PLAIN.TXT     Text file\r\n"
                     "GONE.ZIP      Offline\r\n");
    batch.archive("AREA2", "SAME.ZIP", "Unchanged\r\n");
    // Both descriptions match what would be imported, so AREA2 must not be written.
    const std::string unchanged = "SAME.ZIP      Unchanged \r\nREADME.TXT   No archive\r\n";
    batch.tree.write("AREA2/files.bbs", unchanged);
    batch.run(importAllDescriptions);
    EXPECT_EQ(batch.tree.read("AREA1/files.bbs"),
              "-- games --\r\n"
              "GAME.ZIP      A game \r\n"
              "SAME.ARJ      Unchanged \r\n"
              "PLAIN.TXT     Text file\r\n"
              "GONE.ZIP      Offline\r\n");
    EXPECT_TRUE(fs::exists(batch.tree.path("AREA1/files.bkp")));
    EXPECT_EQ(batch.tree.read("AREA2/files.bbs"), unchanged);
    EXPECT_FALSE(fs::exists(batch.tree.path("AREA2/files.bkp")));
    EXPECT_FALSE(fs::exists(batch.tree.path("AREA3/files.bbs")));
    // Only GAME.ZIP's description changed, so only it is reported; SAME.ARJ and SAME.ZIP produce
    // no lines, and the three dots are one per area.
    EXPECT_EQ(batch.out.str(),
              "Getting file_id.diz from ALL files in all areas\n"
              "Extracting file_id.diz or desc.sdi in area Area number 1\n" +
                  batch.tree.path("AREA1/GAME.ZIP") + "\nA game \n\n...");
    EXPECT_EQ(batch.failures, 0) << batch.err.str();
    // The extraction leaves nothing behind in the temporary directory.
    EXPECT_TRUE(fs::is_empty(batch.config.TempDir));
}

TEST(ImportAllDescriptions, AnImportThatCouldNotBeDoneIsOnStandardErrorAndFailsTheRun) {
    BatchRun batch(1);
    // An arj archive: the library reads no arj, so its template extracts.
    batch.archive("AREA1", "GAME.ARJ", "A game\r\n");
    const std::string listed = "GAME.ARJ      Old text\r\n";
    batch.tree.write("AREA1/files.bbs", listed);
    // An archiver that hangs: ended at the time limit, not taken for "no
    // description" in silence.
    const std::string hang = batch.tree.write("hang.sh", "#!/bin/sh\nsleep 60\n");
    fs::permissions(hang, fs::perms::owner_all);
    // The archiver slot is picked at index kArj - 1, and its extract command is set to the script
    // that never finishes.
    batch.config.archivers[kArj - 1].extract = hang;
    batch.config.ProgramTimeout = 1;
    batch.run(importAllDescriptions);
    EXPECT_EQ(batch.tree.read("AREA1/files.bbs"), listed);
    // The timeout counts as exactly one failure and leaves the list unchanged, rather than being
    // treated as an archive with no description.
    EXPECT_EQ(batch.failures, 1);
    EXPECT_EQ(batch.err.str(), batch.tree.path("AREA1/GAME.ARJ") +
                                   "\nThe archiver was stopped after 1 s: no description was "
                                   "taken\n");
    EXPECT_TRUE(fs::is_empty(batch.config.TempDir));
}

}  // namespace
}  // namespace quorbel::batch
