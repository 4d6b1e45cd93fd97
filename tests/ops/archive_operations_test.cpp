// Archives looked into, tested, extracted and scanned with the real
// archivers and ClamAV's clamscan (with a signature database the test
// writes), and archives built to reach outside their temporary directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <vector>

#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/scratch_mount.hpp"
#include "ops/archives/archive_contents.hpp"
#include "ops/archives/archive_type.hpp"
#include "ops/archives/virus_scan.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/archivers.hpp"
#include "support/operations_fixture.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ops {
namespace {

namespace fs = std::filesystem;

// Text planted in a test member. The clamscan database built from it flags only files that hold
// these bytes.
constexpr std::string_view kMarker = "QUORBEL-TEST-VIRUS-MARKER";

// Each run gets the real archivers, a directory tmp inside the test tree as TempDir, and one area
// FILES over the files directory, which list() fills.
struct ArchiveRun : testing::OperationsFixture<> {
    ArchiveRun() {
        testing::useRealArchivers(config);
        config.TempDir = tree.makeDirectory("tmp");
        addArea("FILES", "files");
    }

    // Reads files/files.bbs naming these files.
    void list(const std::vector<std::string>& names) {
        // Each name becomes a CRLF-terminated files.bbs line with the description x. readFileList
        // then loads it into pane.list, so entry indexes follow the order of names.
        std::string bbs;
        for (const std::string& name : names) {
            bbs += name + " x\r\n";
        }
        tree.write("files/files.bbs", bbs);
        filelist::readFileList(pane.list, 0, true, areas, config, messages);
    }

    // clamscan with a database of one signature: the marker text.
    void useClamscan() {
        // Writes each byte of the marker as two lowercase hex digits, high nibble first, the form
        // an .ndb signature body takes.
        std::string hex;
        for (const char c : kMarker) {
            static constexpr char kDigits[] = "0123456789abcdef";
            hex += kDigits[static_cast<unsigned char>(c) >> 4];
            hex += kDigits[static_cast<unsigned char>(c) & 15];
        }
        // An ndb line reads name:target type:offset:hex. Here target 0 means any file and offset *
        // means anywhere. -d makes clamscan use this database alone.
        const std::string database = tree.write("marker.ndb", "QrblMarker:0:*:" + hex + "\n");
        config.VirusCheck = "clamscan --no-summary --quiet -d " + database;
    }

    // A scanner that records each run's arguments, one run a line.
    std::string useRecordingScanner() {
        // The script appends "$*" to scans.log, so each scan adds one line of the arguments it
        // got. chmod makes the script runnable as the VirusCheck command itself.
        const std::string log = tree.path("scans.log");
        const std::string script =
            tree.write("scanner.sh", "#!/bin/sh\necho \"$*\" >> " + log + "\n");
        ::chmod(script.c_str(), 0755);
        config.VirusCheck = script;
        return log;
    }

    // Joins each message's first line with its second by "|" when there is one, the form every
    // expected list below uses. A message with no lines throws from at(0).
    std::vector<std::string> firstLines() const {
        std::vector<std::string> lines;
        for (const auto& shown : messages.messages) {
            lines.push_back(shown.lines.at(0) +
                            (shown.lines.size() > 1 ? "|" + shown.lines[1] : std::string()));
        }
        return lines;
    }

    // Every scan is expected to leave tmp empty. fs::is_empty throws if the path does not exist,
    // so this relies on the directory made in the constructor.
    bool temporaryDirectoryEmpty() const { return fs::is_empty(config.TempDir); }

    filelist::FilePane pane;
};

// Only the text after the first dot of the last path part counts, and trailing blanks are ignored.
// So A.B.ZIP (extension B.ZIP) and FOO.ZIP2 are no archive, while /x.y/B.lzh is lzh.
TEST(ArchiveType, TheExtensionAfterTheFirstDotDecides) {
    const std::pair<const char*, int> cases[] = {
        {"FOO.ZIP", kZip},          {"foo.Zip", kZip},    {"FOO.ZIP      ", kZip},
        {"C:\\FILES\\A.ARJ", kArj}, {"/x.y/B.lzh", kLzh}, {"OLD.ARC", kArc},
        {"FOO.ZIP2", kNoArchive},   {"FOO", kNoArchive},  {"A.B.ZIP", kNoArchive},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(archiveType(name), kind) << name;
    }
}

// 500 one-byte members make a listing longer than the 400 lines the window keeps.
TEST(ArchiveContents, AListingOf500LinesShowsTheFirst400) {
    ArchiveRun run;
    std::vector<std::string> members;
    for (int i = 0; i < 500; ++i) {
        // Appended, not summed: GCC 12 warns falsely of the sum at -O3.
        members.emplace_back("M");
        members.back() += std::to_string(i);
        run.tree.write("work/" + members.back(), "x");
    }
    ASSERT_TRUE(
        testing::makeArchive(run.tree.path("work"), run.tree.path("files/BIG.ZIP"), members));
    run.list({"BIG.ZIP"});
    // End, then the bottom row is read as the window waits for Esc.
    run.screen.pushExtended(ui::keys::kEnd);
    std::string bottom;
    run.screen.onRead(
        [&bottom](const platform::MemoryScreen& shown) { bottom = shown.rowText(20, 1, 78); });
    showArchiveContents(run.context, run.pane, 0);
    // The listing's heading is line 1: line 400 is the member M398.
    EXPECT_NE(bottom.find("M398 "), std::string::npos) << bottom;
    EXPECT_EQ(bottom.find("files"), std::string::npos) << "the summary line is beyond 400";
    // A listing cut at 400 lines raises no message box.
    EXPECT_TRUE(run.messages.messages.empty());
}

TEST(ArchiveContents, NoArchiverForTheNameIsSaid) {
    ArchiveRun run;
    run.tree.write("files/README.TXT", "text");
    run.list({"README.TXT"});
    showArchiveContents(run.context, run.pane, 0);
    EXPECT_EQ(
        run.firstLines(),
        (std::vector<std::string>{" I don't know how to handle files like this |README.TXT   "}));
}

// GOOD.ZIP is built only to be cut in half as BAD.ZIP and is never listed. README.TXT gives no
// message, so three entries yield two lines, each starting with the full path.
TEST(VerifyArchive, ValidCorruptAndNoArchive) {
    ArchiveRun run;
    run.tree.write("work/FILE.TXT", "some text to pack, some text to pack\n");
    ASSERT_TRUE(
        testing::makeArchive(run.tree.path("work"), run.tree.path("files/GOOD.ARJ"), {"FILE.TXT"}));
    ASSERT_TRUE(
        testing::makeArchive(run.tree.path("work"), run.tree.path("files/GOOD.ZIP"), {"FILE.TXT"}));
    const std::string whole = run.tree.read("files/GOOD.ZIP");
    run.tree.write("files/BAD.ZIP", whole.substr(0, whole.size() / 2));
    run.tree.write("files/README.TXT", "text");
    run.list({"GOOD.ARJ", "BAD.ZIP", "README.TXT"});
    for (std::int32_t i = 0; i < 3; ++i) {
        verifyArchive(run.context, run.pane, i);
    }
    EXPECT_EQ(run.firstLines(), (std::vector<std::string>{
                                    run.tree.path("files/GOOD.ARJ") + "|is valid",
                                    run.tree.path("files/BAD.ZIP") + "|is corrupt!",
                                }));
}

// The archive holds a directory entry with a dot file inside it. The test expects two identical
// clean reports and then an empty tmp, so the unpacked tree is gone after the scan.
TEST(VirusScan, CleanArchiveWithASubdirectoryIsScannedTwiceAndRemoved) {
    ArchiveRun run;
    run.useClamscan();
    run.tree.write("work/TOP.TXT", "clean\n");
    run.tree.write("work/SUB/.hidden", "clean too\n");
    run.tree.write("work/SUB/INNER.TXT", "clean too\n");
    ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("files/CLEAN.ZIP"),
                                     {"TOP.TXT", "SUB/", "SUB/.hidden", "SUB/INNER.TXT"}));
    run.list({"CLEAN.ZIP"});
    scanEntry(run.context, run.pane.list.entries[0]);
    EXPECT_EQ(run.firstLines(), (std::vector<std::string>{"CLEAN.ZIP|This archive is clean",
                                                          "CLEAN.ZIP|This archive is clean"}));
    EXPECT_EQ(run.sleeper.waits, (std::vector<int>{}));  // the boxes wait themselves
    EXPECT_EQ(run.messages.messages[0].wait, 1000);
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
}

TEST(VirusScan, AFindingKeepsTheFilesAndSaysWhere) {
    ArchiveRun run;
    run.useClamscan();
    run.tree.write("work/SUB/BAD.TXT", "hello " + std::string(kMarker) + " bye\n");
    ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("files/BAD.ZIP"),
                                     {"SUB/", "SUB/BAD.TXT"}));
    run.list({"BAD.ZIP"});
    scanEntry(run.context, run.pane.list.entries[0]);
    ASSERT_EQ(run.messages.messages.size(), 1u);
    const std::vector<std::string>& lines = run.messages.messages[0].lines;
    EXPECT_EQ(lines[0], "The virus scanner reported a problem in");
    EXPECT_EQ(lines[1], "BAD.ZIP");
    // With the marker in SUB/BAD.TXT the single message has four lines: heading, archive name, an
    // unchecked third line, and the directory kept in place. That directory is a direct child of
    // TempDir and still holds SUB/BAD.TXT.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(fs::exists(fs::path(lines[3]) / "SUB" / "BAD.TXT")) << lines[3];
    EXPECT_EQ(fs::path(lines[3]).parent_path(), fs::path(run.config.TempDir));
}

TEST(VirusScan, ExtractionAndScannerFailuresAreToldAndLeaveNothingBehind) {
    ArchiveRun run;
    run.useClamscan();
    run.tree.write("files/README.TXT", "text");
    run.tree.write("files/BROKEN.ZIP", "this is no zip");
    run.tree.write("work/A.TXT", "a");
    ASSERT_TRUE(
        testing::makeArchive(run.tree.path("work"), run.tree.path("files/GOOD.ZIP"), {"A.TXT"}));
    run.list({"README.TXT", "GOOD.ZIP", "BROKEN.ZIP"});
    // Four scans give six lines. README.TXT, not an archive, gives two even with clamscan set.
    // GOOD.ZIP gives the set-up message with VirusCheck cleared, then Could not spawn with a
    // missing program. BROKEN.ZIP gives two. tmp is checked empty after each.
    scanEntry(run.context, run.pane.list.entries[0]);
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
    run.config.VirusCheck.clear();
    scanEntry(run.context, run.pane.list.entries[1]);
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
    run.config.VirusCheck = "no-such-virus-scanner --here";
    scanEntry(run.context, run.pane.list.entries[1]);
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
    scanEntry(run.context, run.pane.list.entries[2]);
    EXPECT_EQ(run.firstLines(), (std::vector<std::string>{
                                    "I don't know how to unarchive that sort of file|README.TXT   ",
                                    "Could not un-archive|README.TXT   ",
                                    "You have not set up a virus scanner in the quorbel.cfg",
                                    "Could not spawn virus scanner",
                                    " unable to extract archive... ",
                                    "Could not un-archive|BROKEN.ZIP   ",
                                }));
    EXPECT_TRUE(run.temporaryDirectoryEmpty()) << "a failed extraction's partial tree goes";
}

TEST(VirusScan, HostileArchivesChangeNothingOutsideTheirDirectory) {
    ArchiveRun run;
    // The scanner only logs its arguments, so no verdict is reached. The test checks only where
    // unpacked files land and what the scanner is handed.
    const std::string log = run.useRecordingScanner();
    const std::string outside = run.tree.write("outside/victim.txt", "original\n");
    // Built entry by entry: a ../ name, an absolute name, links to a file
    // and a directory outside, a file written through the directory link.
    const std::string script =
        "import zipfile, sys\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "def link(name, target):\n"
        "    info = zipfile.ZipInfo(name)\n"
        "    info.create_system = 3\n"
        "    info.external_attr = 0o120777 << 16\n"
        "    z.writestr(info, target)\n"
        "link('victim-link', sys.argv[2])\n"
        "link('dir-link', sys.argv[3])\n"
        "z.writestr('.dotfile', 'dot')\n"
        "if sys.argv[4] == 'all':\n"
        "    z.writestr('../escaped.txt', 'escaped')\n"
        "    z.writestr(sys.argv[2], 'overwritten')\n"
        "    z.writestr('dir-link/planted.txt', 'planted')\n"
        "z.close()\n";
    // Link entries are marked as made on Unix (create_system 3), with mode 0o120777, a symbolic
    // link open to all, in the high 16 bits of external_attr. The target is stored as the content.
    // The arguments are the archive path, the outside file, the outside directory and all or
    // links. links omits the ../, absolute and through-link names.
    for (const char* which : {"all", "links"}) {
        ASSERT_TRUE(testing::runIn(
            run.tree.root(),
            {"python3", "-c", script, run.tree.path(std::string("files/") + which + ".zip"),
             outside, run.tree.path("outside"), which}));
    }
    run.list({"all.zip", "links.zip"});
    // The first is unpacked with its names made safe below the directory
    // (so the scanner still sees what they hold) and no link made.
    scanEntry(run.context, run.pane.list.entries[0]);
    ASSERT_FALSE(run.messages.messages.empty());
    // all.zip reports both counts on one line: links or devices left out, and unsafe names made
    // safe.
    EXPECT_EQ(run.firstLines()[0], "all.zip|2 links or devices left out, 2 unsafe names made safe");
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
    const std::string scansOfAll = run.tree.read("scans.log");
    // The ../ member reached the scanner under a name ending in /escaped.txt, while victim-link
    // never did.
    EXPECT_NE(scansOfAll.find("/escaped.txt"), std::string::npos) << scansOfAll;
    EXPECT_EQ(scansOfAll.find("victim-link"), std::string::npos) << scansOfAll;
    fs::remove(run.tree.path("scans.log"));
    // The second is scanned and removed without following its links.
    scanEntry(run.context, run.pane.list.entries[1]);
    const std::string scans = run.tree.read("scans.log");
    // Nothing with link in its name was passed to the scanner, yet the hidden .dotfile was.
    EXPECT_EQ(scans.find("link"), std::string::npos) << scans;
    EXPECT_NE(scans.find(".dotfile"), std::string::npos) << scans;
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
    // After both scans outside still holds only victim.txt with its first content. escaped.txt
    // appears neither at the tree root nor in tmp.
    EXPECT_EQ(run.tree.read("outside/victim.txt"), "original\n");
    EXPECT_EQ(platform::listEveryEntry(run.tree.path("outside")).size(), 1u);
    EXPECT_FALSE(fs::exists(run.tree.path("escaped.txt")));
    EXPECT_FALSE(fs::exists(run.tree.path("tmp/escaped.txt")));
}

// A program that never ends by itself, for the archiver's or scanner's place.
std::string useSleeper(ArchiveRun& run) {
    // A shell that starts one sleep in the background and waits on another. It runs far past any
    // limit these tests set and has a child besides the foreground sleep.
    const std::string script = run.tree.write("sleeper.sh", "#!/bin/sh\nsleep 60 & sleep 60\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

// Arj archives: the library reads no arj, so their templates run.
TEST(StoppedPrograms, AProgramPastTheTimeLimitGaveNoVerdictAndSaysSo) {
    // arrange puts the sleeper in one slot, act runs the operation and returns whether it carried
    // on, and expected builds the single message line wanted.
    struct Case {
        const char* what;
        void (*arrange)(ArchiveRun&, const std::string& sleeper);
        bool (*act)(ArchiveRun&);
        std::string (*expected)(ArchiveRun&);
    };
    const Case cases[] = {
        {"verify",
         [](ArchiveRun& run, const std::string& sleeper) {
             // archivers is indexed from kind 1, so kArj - 1 is the arj slot. Its test, list and
             // extract commands are each replaced in turn.
             run.config.archivers[kArj - 1].test = sleeper;
         },
         [](ArchiveRun& run) { return verifyArchive(run.context, run.pane, 0); },
         [](ArchiveRun& run) {
             return run.tree.path("files/GOOD.ARJ") +
                    "|The tester was stopped after 1 s: the archive was not tested";
         }},
        {"contents",
         [](ArchiveRun& run, const std::string& sleeper) {
             run.config.archivers[kArj - 1].list = sleeper;
         },
         [](ArchiveRun& run) { return showArchiveContents(run.context, run.pane, 0); },
         [](ArchiveRun& run) {
             return run.tree.path("files/GOOD.ARJ") +
                    "|The lister was stopped after 1 s: the contents are not shown";
         }},
        {"extraction for the scan",
         [](ArchiveRun& run, const std::string& sleeper) {
             run.config.archivers[kArj - 1].extract = sleeper;
         },
         [](ArchiveRun& run) { return scanEntry(run.context, run.pane.list.entries[0]); },
         [](ArchiveRun&) -> std::string {
             return "GOOD.ARJ|The archiver was stopped after 1 s: the archive was not scanned";
         }},
        {"scanner",
         [](ArchiveRun& run, const std::string& sleeper) { run.config.VirusCheck = sleeper; },
         [](ArchiveRun& run) { return scanEntry(run.context, run.pane.list.entries[0]); },
         [](ArchiveRun&) -> std::string {
             return "GOOD.ARJ|The virus scanner was stopped after 1 s: the archive was not "
                    "scanned";
         }},
    };
    for (const Case& c : cases) {
        ArchiveRun run;
        run.tree.write("work/A.TXT", "a");
        ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("files/GOOD.ARJ"),
                                         {"A.TXT"}));
        run.list({"GOOD.ARJ"});
        // A one-second limit, which every expected message quotes as 1 s.
        run.config.ProgramTimeout = 1;
        c.arrange(run, useSleeper(run));
        EXPECT_TRUE(c.act(run)) << c.what << ": a time limit does not end the operation";
        EXPECT_EQ(run.firstLines(), std::vector<std::string>{c.expected(run)}) << c.what;
        // Even a stopped extraction or scan leaves tmp empty.
        EXPECT_TRUE(run.temporaryDirectoryEmpty()) << c.what;
    }
}

TEST(StoppedPrograms, EscEndsTheProgramTheBoxNames) {
    ArchiveRun run;
    run.tree.write("work/A.TXT", "a");
    ASSERT_TRUE(
        testing::makeArchive(run.tree.path("work"), run.tree.path("files/GOOD.ARJ"), {"A.TXT"}));
    run.list({"GOOD.ARJ"});
    run.config.ProgramTimeout = 0;  // only Esc can end it
    run.config.archivers[kArj - 1].test = useSleeper(run);
    std::vector<std::string> rows;
    // Each read records any row holding Testing, joined by "/" with the row below it, which is the
    // box's second line.
    run.screen.onRead([&rows](const platform::MemoryScreen& shown) {
        for (int y = 0; y < 25; ++y) {
            if (shown.rowText(y).find("Testing") != std::string::npos) {
                rows.push_back(shown.rowText(y) + "/" + shown.rowText(y + 1));
            }
        }
    });
    // The 'x' is read while the box waits. The Esc after it stops the tester, so verifyArchive
    // returns false and one message follows.
    run.screen.pushKeys({'x', ui::keys::kEsc});
    EXPECT_FALSE(verifyArchive(run.context, run.pane, 0)) << "Esc ends the operation";
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows[0].find("Testing GOOD.ARJ ..."), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("Esc stops it"), std::string::npos) << rows[0];
    ASSERT_EQ(run.messages.messages.size(), 1u);
    // rfind with position 0 returning 0 means the second line starts with this text, whatever time
    // follows.
    EXPECT_EQ(run.messages.messages[0].lines[1].rfind("The tester was stopped after ", 0), 0u)
        << run.messages.messages[0].lines[1];
    EXPECT_EQ(run.screen.keysLeft(), 0u) << "the key typed meanwhile went nowhere";
}

TEST(VirusScan, AnExtractionPastItsBoundIsStoppedAndRemoved) {
    ArchiveRun run;
    run.useClamscan();
    // 4u << 20 is 4 MiB of zeros, which packs small. With ExtractLimit 1 the bound is 1 MiB, so
    // unpacking stops, yet scanEntry still returns true.
    run.tree.write("work/ZERO.BIN", std::string(4u << 20, '\0'));
    ASSERT_TRUE(
        testing::makeArchive(run.tree.path("work"), run.tree.path("files/BOMB.ZIP"), {"ZERO.BIN"}));
    run.list({"BOMB.ZIP"});
    run.config.ExtractLimit = 1;
    EXPECT_TRUE(scanEntry(run.context, run.pane.list.entries[0]));
    EXPECT_EQ(run.firstLines(),
              std::vector<std::string>{
                  "BOMB.ZIP|The unpacking was stopped: more than 1 MiB would be written: the "
                  "archive was not scanned"});
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
}

TEST(VirusScan, ABombIsStoppedBeforeASmallTempDirIsFull) {
    ArchiveRun run;
    run.useClamscan();
    // Declared after run, so it is unmounted before run's tree goes. The 4 MiB tmpfs over TempDir
    // is smaller than the 16 MiB member. With ExtractLimit left unchanged, the expected bound of 3
    // MiB stays under the mount's size.
    testing::ScratchMount small(run.config.TempDir, "size=4m");
    if (!small.mounted()) {
        GTEST_SKIP() << "no right to mount a tmpfs here";
    }
    run.tree.write("work/ZERO.BIN", std::string(16u << 20, '\0'));
    ASSERT_TRUE(
        testing::makeArchive(run.tree.path("work"), run.tree.path("files/BOMB.ZIP"), {"ZERO.BIN"}));
    run.list({"BOMB.ZIP"});
    EXPECT_TRUE(scanEntry(run.context, run.pane.list.entries[0]));
    ASSERT_EQ(run.messages.messages.size(), 1u);
    EXPECT_EQ(run.messages.messages[0].lines[1],
              "The unpacking was stopped: more than 3 MiB would be written: the archive was not "
              "scanned");
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
}

TEST(ArchiveContents, A7zIsListedInAlignedColumnsOrByTheTemplateWhenPreferred) {
    ArchiveRun run;
    run.tree.write("work/FILE_ID.DIZ", "A game\r\n");
    run.tree.write("work/SUB/LEVEL1.DAT", std::string(1234, 'x'));
    ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("files/GAME.7Z"),
                                     {"FILE_ID.DIZ", "SUB/LEVEL1.DAT"}));
    ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("files/GAME.ZIP"),
                                     {"FILE_ID.DIZ"}));
    run.list({"GAME.7Z", "GAME.ZIP"});
    std::vector<std::string> rows;
    // Rows are cleared and captured afresh on every read, so shownRow searches the last screen
    // shown.
    run.screen.onRead([&rows](const platform::MemoryScreen& shown) {
        rows.clear();
        for (int y = 0; y < 25; ++y) {
            rows.push_back(shown.rowText(y));
        }
    });
    const auto shownRow = [&rows](std::string_view text) {
        for (const std::string& row : rows) {
            if (row.find(text) != std::string::npos) {
                return row;
            }
        }
        return std::string();
    };
    EXPECT_TRUE(showArchiveContents(run.context, run.pane, 0));
    const std::string heading = shownRow("Name ");
    const std::string diz = shownRow("FILE_ID.DIZ");
    const std::string level = shownRow("SUB/LEVEL1.DAT");
    ASSERT_FALSE(heading.empty());
    ASSERT_FALSE(diz.empty());
    ASSERT_FALSE(level.empty());
    // The sizes end under "Size", the dates stand under "Date".
    EXPECT_EQ(diz.find("8  "), heading.find("Size") + 3) << diz;
    EXPECT_EQ(level.find("1234  "), heading.find("Size")) << level;
    EXPECT_EQ(diz.find('/', heading.find("Date")), heading.find("Date") + 2) << diz;
    // 1242 is 8 + 1234, the total over both members.
    EXPECT_FALSE(shownRow("2 files, 1242 bytes").empty());
    // A zip with ListTemplates on shows unzip -l.
    run.config.ListTemplates = true;
    // Entry 1 is GAME.ZIP; Archive: is a line of unzip's own listing.
    EXPECT_TRUE(showArchiveContents(run.context, run.pane, 1));
    EXPECT_FALSE(shownRow("Archive:").empty());
    EXPECT_TRUE(run.messages.messages.empty());
}

TEST(VerifyArchive, AFlippedByteInEachKindIsCorruptAndNamesTheProblem) {
    ArchiveRun run;
    // 64 KiB built by a linear congruential step seeded with 7, taking the top byte each time, so
    // the archives are the same on every run.
    std::string noise(64 * 1024, '\0');
    std::uint32_t state = 7;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    run.tree.write("work/DATA.BIN", noise);
    const std::vector<std::string> names = {"A.ZIP", "A.7Z",  "A.TGZ", "A.TAR.BZ2",
                                            "A.TXZ", "A.LZH", "A.CAB", "A.TAR.ZST"};
    for (const std::string& name : names) {
        ASSERT_TRUE(testing::makeArchive(run.tree.path("work"), run.tree.path("files/" + name),
                                         {"DATA.BIN"}))
            << name;
        std::string bytes = run.tree.read("files/" + name);
        // Flips the lowest bit of the middle byte of each packed file.
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
        run.tree.write("files/" + name, bytes);
    }
    run.list(names);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(names.size()); ++i) {
        // verifyArchive returns true for a corrupt archive too. Each message has three lines: the
        // path, is corrupt!, and a non-empty line naming the problem.
        EXPECT_TRUE(verifyArchive(run.context, run.pane, i));
    }
    ASSERT_EQ(run.messages.messages.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& lines = run.messages.messages[i].lines;
        ASSERT_EQ(lines.size(), 3u) << names[i];
        EXPECT_EQ(lines[1], "is corrupt!") << names[i];
        EXPECT_FALSE(lines[2].empty()) << names[i];
    }
}

}  // namespace
}  // namespace quorbel::ops
