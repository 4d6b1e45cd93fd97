// Re-Archive on the main screen with the real archivers: the chosen type
// from the chooser, the new archive with the old one's dates and mode, the
// entry renamed and resized, and every case in which nothing may be lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <string>

#include "app/commands/command_dispatch.hpp"
#include "app/screen/area_change.hpp"
#include "app/shut_down.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "ops/archives/rearchive.hpp"
#include "ops/programs/outside_program.hpp"
#include "support/app_fixture.hpp"
#include "support/archivers.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

namespace fs = std::filesystem;

// Tests the Re-Archive command end to end with the real archivers against a directory tree on
// disk. RearchiveRun builds an area over the arcs directory, makes archives from the work files
// with a fixed date and mode, writes a files.bbs and shows it, then drives the type chooser by
// keys and waits for the background job. Each test then checks the files on disk, the pane's
// entries, marks and job count, and the messages recorded. The last group calls the job directly
// through runJob, after announceRearchive, so that job counting and vanished entries can be
// checked step by step.
constexpr time_t kOldTime = 946684800;  // 2000-01-01

struct RearchiveRun : testing::AppRun {
    RearchiveRun() {
        // TempDir lies inside the test tree, so tests can check that no temporary directory is
        // left behind after a job.
        testing::useRealArchivers(app.config);
        app.config.TempDir = tree.makeDirectory("tmp");
        addArea("ARCS", "", "arcs");
        // A copy of area 0 gives the app a second area, so Next Area in the two-jobs test has
        // somewhere to go and is refused only because of the running job.
        app.areas.push_back(app.areas[0]);
        makeMainScreen();
        tree.write("work/A.TXT", "first member\n");
        // A member whose name starts with a dot checks that hidden members survive the round trip;
        // the zip-to-zip test expects it in the new listing.
        tree.write("work/.hidden", "a member whose name begins with a dot\n");
    }

    // Makes arcs/<name> from the work files, dated kOldTime with mode 0640.
    void archive(const std::string& name, const std::vector<std::string>& members) {
        ASSERT_TRUE(testing::makeArchive(tree.path("work"), tree.path("arcs/" + name), members));
        const std::string path = tree.path("arcs/" + name);
        ::chmod(path.c_str(), 0640);
        // Both the access and modification times are set to kOldTime, so a carried-over date is
        // easy to tell from the time the test ran.
        const utimbuf times{kOldTime, kOldTime};
        ::utime(path.c_str(), &times);
    }
    void show(const std::string& list) {
        tree.write("arcs/files.bbs", list);
        showArea(0);
    }
    // Re-Archive on the marks, to the type `downs` rows below zip.
    void rearchive(std::vector<std::int32_t> marks, int downs) {
        // The marks pick which entries the command works on; index 0 is the first line of
        // files.bbs.
        pane().list.marks = std::move(marks);
        // The chooser opens on zip, and each Down moves one type further. The keys are queued
        // before runCommand, which reads them from the memory screen.
        for (int i = 0; i < downs; ++i) {
            screen->pushExtended(ui::keys::kDown);
        }
        screen->pushKeys({ui::keys::kEnter});
        runCommand(app, Command::kRearchive);
        // Waits for the re-archive job, with a limit of 10, so the checks below see its finished
        // results.
        app.jobs.waitFor(ops::JobKind::kRearchive, {}, 10);
    }
    std::string members(const std::string& name) {
        std::string listing;
        // unzip -Z1 prints one member name per line, which is why the expected listings end in a
        // newline.
        ops::readOutsideProgramOutput("unzip -Z1", {tree.path("arcs/" + name)}, {}, listing);
        return listing;
    }
    std::string name(std::size_t index) { return pane().list.entries.at(index).name; }
    filelist::FilePane& pane() { return activePane(); }
    // Only each message's first line is compared, and it must match in full, leading blank
    // included.
    bool shown(const std::string& line) {
        for (const auto& message : messages->messages) {
            if (!message.lines.empty() && message.lines[0] == line) {
                return true;
            }
        }
        return false;
    }
};

TEST(Rearchive, ArjToZipCarriesDatesAndModeAndRenamesTheEntry) {
    RearchiveRun run;
    run.archive("FOO.ARJ", {"A.TXT"});
    run.show("FOO.ARJ   The foo\r\n");
    run.rearchive({0}, 0);
    const std::string made = run.tree.path("arcs/FOO.zip");
    ASSERT_TRUE(fs::exists(made)) << (run.messages->messages.empty()
                                          ? ""
                                          : run.messages->messages[0].lines[0]);
    EXPECT_FALSE(fs::exists(run.tree.path("arcs/FOO.ARJ")));
    struct stat status {};
    ::stat(made.c_str(), &status);
    EXPECT_EQ(status.st_mtime, kOldTime);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(run.members("FOO.zip"), "A.TXT\n");
    // Entry names are held padded with blanks to 13 characters, and the new extension is lower
    // case.
    EXPECT_EQ(run.name(0), "FOO.zip      ");
    EXPECT_EQ(std::string(run.pane().list.entries[0].sizeText.view()),
              filelist::formatFileSize(static_cast<std::uint64_t>(status.st_size)));
    EXPECT_TRUE(run.pane().list.changed);
    EXPECT_TRUE(run.pane().list.marks.empty());
    // The pane's job count is back to zero once the job has ended, which lets the area be changed
    // again.
    EXPECT_EQ(run.pane().rearchiveJobs, 0);
    EXPECT_TRUE(run.messages->messages.empty());
}

TEST(Rearchive, TheStatusFieldIsClearedOfTheWholeName) {
    RearchiveRun run;
    run.archive("NEWGAME1.ARJ", {"A.TXT"});
    run.show("NEWGAME1.ARJ The game\r\n");
    run.rearchive({0}, 0);
    ASSERT_TRUE(fs::exists(run.tree.path("arcs/NEWGAME1.zip")));
    // The screen lock is held while presenting. Row 0 from column 40 must then be blank, with no
    // tail left by the full-width NEWGAME1 name.
    ScreenLockGuard held(run.app.windows->screenLock());
    run.app.windows->present();
    EXPECT_EQ(run.screen->rowText(0, 40, 40), std::string(40, ' '));
}

TEST(Rearchive, ZipToZipReplacesItselfWithEveryMemberAndOtherTypesAreRefused) {
    RearchiveRun run;
    run.archive("BAR.ZIP", {"A.TXT", ".hidden"});
    run.tree.write("arcs/README.TXT", "not an archive");
    run.show("README.TXT  Read me\r\nBAR.ZIP     The bar\r\n");
    // README.TXT is refused with a message and left as it was, while BAR.ZIP is re-archived to zip
    // in place under its own name.
    run.rearchive({0, 1}, 0);
    EXPECT_TRUE(run.shown(" you cannot re-archive that type of file"));
    EXPECT_EQ(run.tree.read("arcs/README.TXT"), "not an archive");
    EXPECT_EQ(run.name(0), "README.TXT   ");
    ASSERT_TRUE(fs::exists(run.tree.path("arcs/BAR.ZIP")));
    EXPECT_EQ(run.members("BAR.ZIP"), ".hidden\nA.TXT\n");
    EXPECT_EQ(run.name(1), "BAR.ZIP      ") << "the name the file has on disk";
    // An empty iterator range means the temp directory has no entries.
    EXPECT_EQ(fs::directory_iterator(run.tree.path("tmp")), fs::directory_iterator())
        << "no temporary directory left";
}

TEST(Rearchive, EachTargetTypeGivesBackEveryMemberWhateverCaseItsArchiverWrites) {
    // jlha stores DOS names and lhasa unpacks them in lower case.
    const std::pair<int, const char*> targets[] = {{1, "arj"}, {2, "lzh"}};
    for (const auto& [downs, extension] : targets) {
        RearchiveRun run;
        // Archiver rows are indexed by the kind's value minus one.
        run.app.config.archivers[kLzh - 1].add = "jlha a";  // the README's template
        run.tree.write("work/Mixed.Txt", "a member in mixed case\n");
        run.archive("FOO.ZIP", {"A.TXT", "Mixed.Txt"});
        run.show("FOO.ZIP   The foo\r\n");
        run.rearchive({0}, downs);
        // gtest evaluates the streamed message only on failure, so .at(0) is reached only when a
        // message exists.
        EXPECT_TRUE(run.messages->messages.empty())
            << extension << ": " << run.messages->messages.at(0).lines.at(0);
        EXPECT_TRUE(fs::exists(run.tree.path(std::string("arcs/FOO.") + extension))) << extension;
        EXPECT_FALSE(fs::exists(run.tree.path("arcs/FOO.ZIP"))) << extension;
        EXPECT_EQ(run.name(0), std::string("FOO.") + extension + "      ");
    }
}

TEST(Rearchive, AnotherFileUnderTheNewNameIsNeverReplaced) {
    RearchiveRun run;
    run.archive("FOO.ARJ", {"A.TXT"});
    // The new archive would be FOO.zip. The existing FOO.ZIP, which differs only in case, is
    // treated as the same name, and the move is refused.
    run.tree.write("arcs/FOO.ZIP", "an unrelated upload");
    const std::string arj = run.tree.read("arcs/FOO.ARJ");
    run.show("FOO.ARJ   The foo\r\nFOO.ZIP   Another\r\n");
    run.rearchive({0}, 0);
    EXPECT_TRUE(run.shown("Problem moving new archive to destination"));
    EXPECT_EQ(run.tree.read("arcs/FOO.ZIP"), "an unrelated upload");
    EXPECT_EQ(run.tree.read("arcs/FOO.ARJ"), arj);
    EXPECT_EQ(run.name(0), "FOO.ARJ      ");
}

TEST(Rearchive, FailedAddLeavesTheOldArchiveAndSaysSo) {
    RearchiveRun run;
    run.archive("FOO.ZIP", {"A.TXT"});
    // An add command that exits with failure must leave the zip untouched and make no arj.
    run.app.config.archivers[kArj - 1].add = "false";
    const std::string zip = run.tree.read("arcs/FOO.ZIP");
    run.show("FOO.ZIP   The foo\r\n");
    run.rearchive({0}, 1);  // to arj
    EXPECT_TRUE(run.shown("The new archive could not be made from"));
    EXPECT_EQ(run.tree.read("arcs/FOO.ZIP"), zip);
    EXPECT_FALSE(fs::exists(run.tree.path("arcs/FOO.arj")));
    EXPECT_EQ(run.name(0), "FOO.ZIP      ");
}

TEST(Rearchive, AnArchiverPastTheTimeLimitLeavesTheOldArchiveAndSaysItWasStopped) {
    RearchiveRun run;
    run.archive("FOO.ZIP", {"A.TXT"});
    // The script keeps one sleep in the background and one in front, so it outlasts the 1-second
    // ProgramTimeout. The message must name that limit, and tmp must end empty.
    const std::string hang = run.tree.write("hang.sh", "#!/bin/sh\nsleep 60 & sleep 60\n");
    fs::permissions(hang, fs::perms::owner_all);
    run.app.config.archivers[kArj - 1].add = hang;
    run.app.config.ProgramTimeout = 1;
    const std::string zip = run.tree.read("arcs/FOO.ZIP");
    run.show("FOO.ZIP   The foo\r\n");
    run.rearchive({0}, 1);  // to arj
    ASSERT_EQ(run.messages->messages.size(), 1u);
    EXPECT_EQ(
        run.messages->messages[0].lines,
        (std::vector<std::string>{
            "FOO.ZIP", "The archiver was stopped after 1 s: the archive was left as it was"}));
    EXPECT_EQ(run.tree.read("arcs/FOO.ZIP"), zip);
    EXPECT_EQ(run.name(0), "FOO.ZIP      ");
    EXPECT_TRUE(fs::is_empty(run.tree.path("tmp")));
}

TEST(Rearchive, AKindTheProgramReadsItselfNeedsNoExtractTemplate) {
    RearchiveRun run;
    run.archive("GAME.7Z", {"A.TXT", ".hidden"});
    for (ArchiverCommands& row : run.app.config.archivers) {
        // Clearing every extract template shows that 7z and zip are unpacked without one.
        row.extract.clear();  // neither the old 7z nor the new zip is unpacked by a template
    }
    run.show("GAME.7Z   The game\r\n");
    run.rearchive({0}, 0);
    EXPECT_TRUE(run.messages->messages.empty());
    EXPECT_EQ(run.name(0), "GAME.zip     ");
    EXPECT_FALSE(fs::exists(run.tree.path("arcs/GAME.7Z")));
    EXPECT_EQ(run.members("GAME.zip"), ".hidden\nA.TXT\n");
    EXPECT_TRUE(fs::is_empty(run.tree.path("tmp")));
}

TEST(Rearchive, SevenZipIsOfferedWhenItsAddTemplateIsSet) {
    RearchiveRun run;
    run.archive("OLD.ARJ", {"A.TXT"});
    run.app.config.archivers[kSevenZip - 1].add = "7zz a -bd -bso0";
    run.show("OLD.ARJ   The old one\r\n");
    run.rearchive({0}, 3);  // zip, arj, arc (lzh has no Add here), 7z
    EXPECT_TRUE(run.messages->messages.empty());
    EXPECT_EQ(run.name(0), "OLD.7z       ");
    EXPECT_FALSE(fs::exists(run.tree.path("arcs/OLD.ARJ")));
    std::string listing;
    ops::readOutsideProgramOutput("7zz l -ba -slt", {run.tree.path("arcs/OLD.7z")}, {}, listing);
    EXPECT_NE(listing.find("Path = A.TXT"), std::string::npos) << listing;
}

TEST(Rearchive, ANewArchiveMissingAFileIsRefused) {
    RearchiveRun run;
    run.tree.write("work/sub/B.TXT", "in a subdirectory, which zip -j without -r leaves out\n");
    run.archive("BAR.ZIP", {"A.TXT", "sub/B.TXT"});
    const std::string zip = run.tree.read("arcs/BAR.ZIP");
    run.show("BAR.ZIP   The bar\r\n");
    // The zip made from the unpacked tree lacks sub/B.TXT. The member check refuses it, and the
    // old archive is kept byte for byte.
    run.rearchive({0}, 0);
    EXPECT_TRUE(run.shown("The new archive could not be made from"));
    EXPECT_EQ(run.tree.read("arcs/BAR.ZIP"), zip);
    EXPECT_EQ(run.name(0), "BAR.ZIP      ");
}

// The job run on this thread, with the pane counted as the command counts it.
void runJob(RearchiveRun& run, std::vector<std::string> names) {
    testing::RecordingMessages& messages = *run.messages;
    ops::RearchiveServices services{
        *run.app.mainScreen, messages,
        run.app.statusField.field(*run.app.windows, run.app.mainScreen->menuBar())};
    // The job converts to zip under the area's download directory and points at the active pane,
    // whose entries it renames.
    ops::RearchiveJob job{std::move(names), run.app.areas[0].downloadDir, &run.pane(), kZip, "zip"};
    ops::rearchiveFiles(run.app.config, services, job);
}

TEST(Rearchive, AnEntryGoneFromTheListIsReportedAndTheArchiveConvertedAllTheSame) {
    RearchiveRun run;
    run.archive("GONE.ARJ", {"A.TXT"});
    run.show("OTHER.ZIP  Other\r\n");
    // This counts the job on the pane as the command would; the end of runJob lowers the count
    // again.
    ops::announceRearchive(*run.app.mainScreen, run.pane());
    runJob(run, {"GONE.ARJ"});
    // The missing entry is reported, yet the file on disk is still converted, and the other entry
    // stays unchanged.
    EXPECT_TRUE(run.shown("Problem re-archiving:"));
    EXPECT_TRUE(fs::exists(run.tree.path("arcs/GONE.zip")));
    EXPECT_EQ(run.name(0), "OTHER.ZIP    ");
}

TEST(Rearchive, TwoJobsOnOnePaneKeepItsAreaUntilTheLastEnds) {
    RearchiveRun run;
    run.archive("ONE.ARJ", {"A.TXT"});
    run.archive("TWO.ARJ", {"A.TXT"});
    run.show("ONE.ARJ  One\r\nTWO.ARJ  Two\r\n");
    ops::announceRearchive(*run.app.mainScreen, run.pane());
    ops::announceRearchive(*run.app.mainScreen, run.pane());
    runJob(run, {"ONE.ARJ"});
    EXPECT_TRUE(run.pane().list.changed) << "the job's rename is a change to save";
    EXPECT_EQ(run.pane().rearchiveJobs, 1);
    // With one job still counted on the pane, changing areas is refused with a message.
    runCommand(run.app, Command::kNextArea);
    EXPECT_TRUE(run.shown("Sorry, you cannot change areas as this area presently"));
    runJob(run, {"TWO.ARJ"});
    EXPECT_EQ(run.pane().rearchiveJobs, 0);
    EXPECT_EQ(run.name(0), "ONE.zip      ");
    EXPECT_EQ(run.name(1), "TWO.zip      ");
}

TEST(Rearchive, AWildcardMemberGetsALineOfItsOwn) {
    RearchiveRun run;
    run.archive("ONE.ARJ", {"A.TXT"});
    run.archive("TWO.ARJ", {"A.TXT"});
    run.show("*.ARJ  Both\r\n");
    // The wildcard line stands for both ARJ files, so the pane lists two entries.
    ASSERT_EQ(run.pane().list.count(), 2);
    ops::announceRearchive(*run.app.mainScreen, run.pane());
    runJob(run, {"ONE.ARJ"});
    ASSERT_TRUE(filelist::saveFileList(run.pane().list, run.app.areas, run.app.config,
                                       *run.messages) == filelist::ListSaved::kYes);
    // The converted file gets its own line with the shared description, while the wildcard line is
    // saved as it was.
    EXPECT_EQ(run.tree.read("arcs/files.bbs"), "ONE.zip        Both\r\n*.ARJ  Both\r\n");
}

TEST(Rearchive, ExitWaitsForARunningJob) {
    RearchiveRun run;
    run.archive("FOO.ARJ", {"A.TXT"});
    run.show("FOO.ARJ   The foo\r\n");
    run.pane().list.marks = {0};
    run.screen->pushKeys({ui::keys::kEnter, 'N', ' '});  // zip; then abandon at exit
    runCommand(run.app, Command::kRearchive);
    // shutDown must wait for the job. Afterwards none is running, and the zip has replaced the
    // ARJ.
    shutDown(run.app);
    EXPECT_EQ(run.app.jobs.running(ops::JobKind::kRearchive), 0);
    EXPECT_TRUE(fs::exists(run.tree.path("arcs/FOO.zip")));
    EXPECT_FALSE(fs::exists(run.tree.path("arcs/FOO.ARJ")));
}

}  // namespace
}  // namespace quorbel
