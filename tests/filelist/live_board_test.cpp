// A list on a running board: the BBS appends upload lines at any moment,
// users who can write an area directory swap files under it, cron runs the
// batch modes and kills them. Real directories, the real program, real
// second processes; the files on disk are then compared with what must be
// there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "area_fixture.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/list_edits.hpp"
#include "platform/process/process.hpp"
#include "support/temp_tree.hpp"

extern char** environ;

namespace quorbel {
namespace {

namespace fs = std::filesystem;
using filelist::FileList;
using filelist::insertEntry;
using filelist::readFileList;
using filelist::saveFileList;
using testing::AreaFixture;
using testing::TempTree;

const char* kGenericConfig = "BBS_TYPE GENERIC\nsysinfo areas.lst\n";

pid_t spawnShell(const std::string& script) {
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), QUORBEL_BINARY_PATH, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return -1;
    }
    return pid;
}

// The real program in `directory`; "$0" is the binary.
pid_t startQuorbel(const std::string& directory, const std::string& options) {
    return spawnShell("cd '" + directory + "' && exec \"$0\" " + options +
                      " >/dev/null 2>>errors.txt");
}

int exitStatusOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A batch run that must end: a run still going after 30 seconds is killed
// and counts as hung.
struct BatchResult {
    int status = -1;
    bool hung = false;
};

BatchResult runBatch(const std::string& directory, const std::vector<std::string>& options) {
    platform::ProgramStart start;
    start.arguments = {QUORBEL_BINARY_PATH};
    start.arguments.insert(start.arguments.end(), options.begin(), options.end());
    start.workingDirectory = directory;
    start.timeoutSeconds = 30;
    const platform::ProgramResult result = platform::runProgram(start);
    return {result.exitCode, result.timedOut};
}

std::vector<std::string> temporaries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".QRBL", 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

std::string unsortedList(int entries) {
    std::mt19937 random(11);
    std::string text = "-- Uploads --\r\n";
    for (int i = 0; i < entries; ++i) {
        text += 'F' + std::to_string(random() % 1000000) + ".ZIP     file " + std::to_string(i) +
                " of the area\r\n";
    }
    return text;
}

void makeBoard(const TempTree& tree, const std::string& list) {
    tree.write("quorbel.cfg", kGenericConfig);
    tree.write("areas.lst", "AREACOUNT 1\nUPLOADS files\n");
    tree.write("files/files.bbs", list);
}

// The BBS: appends an upload line every few milliseconds and notes each
// line it appended in sent.txt, until it is stopped.
pid_t startAppender(const std::string& directory) {
    return spawnShell("cd '" + directory +
                      "' && i=0; while :; do printf 'UP%d.ZIP upload %d\\r\\n' $i $i "
                      ">>files/files.bbs; echo $i >>sent.txt; i=$((i+1)); sleep 0.003; done");
}

TEST(LiveBoard, NoUploadLineIsLostWhileSortRuns) {
    TempTree tree;
    makeBoard(tree, unsortedList(10000));
    const pid_t appender = startAppender(tree.root());
    ASSERT_GT(appender, 0);
    int sorted = 0;
    for (int run = 0; run < 12; ++run) {
        sorted += exitStatusOf(startQuorbel(tree.root(), "-sort")) == 0 ? 1 : 0;
    }
    kill(appender, SIGKILL);
    exitStatusOf(appender);
    EXPECT_GT(sorted, 6) << "most saves carry the new lines over rather than refuse:\n"
                         << tree.read("errors.txt");

    const std::string list = tree.read("files/files.bbs");
    std::istringstream sent(tree.read("sent.txt"));
    int lines = 0;
    std::string number;
    while (std::getline(sent, number)) {
        ++lines;
        EXPECT_NE(list.find("UP" + number + ".ZIP "), std::string::npos)
            << "upload " << number << " was lost";
    }
    EXPECT_GT(lines, 20) << "the appender ran during the saves";
}

TEST(LiveBoard, TwoOverlappingSortsNeverLoseTheOriginalOrTheBackup) {
    TempTree tree;
    const std::string original = unsortedList(4000);
    makeBoard(tree, original);
    ASSERT_EQ(runBatch(tree.root(), {"-sort"}).status, 0);
    const std::string sorted = tree.read("files/files.bbs");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove(tree.path("files/files.bkp"));
        makeBoard(tree, original);
        const pid_t first = startQuorbel(tree.root(), "-sort");
        const pid_t second = startQuorbel(tree.root(), "-sort");
        const int firstStatus = exitStatusOf(first);
        const int secondStatus = exitStatusOf(second);
        EXPECT_TRUE(firstStatus == 0 || secondStatus == 0);
        // A second run that started after the first had saved backs up the
        // sorted list, as any later run does; nothing else may be there.
        const std::string backup = tree.read("files/files.bkp");
        EXPECT_TRUE(backup == original || backup == sorted) << backup.size() << " bytes";
        EXPECT_TRUE(tree.read("files/files.bbs") == sorted);
        EXPECT_TRUE(temporaries(tree.path("files")).empty());
    }
}

// What happens to files.bbs between the read and the save, and what the
// save must then do.
enum class Meanwhile { kNothing, kAppended, kRewritten, kShortened, kLinked, kReplaced, kRemoved };

struct MeanwhileCase {
    const char* name;
    Meanwhile meanwhile;
    bool saved;
    // The list after a save over a list rewritten meanwhile: the new entry
    // merged into what is on disk.
    const char* merged = nullptr;
};

TEST(LiveBoard, SaveChecksTheFileItReadIsStillThere) {
    const MeanwhileCase cases[] = {
        {"unchanged", Meanwhile::kNothing, true},
        {"upload appended", Meanwhile::kAppended, true},
        {"rewritten, same size", Meanwhile::kRewritten, true,
         "NEW.ZIP       \r\nC.ZIP         c\r\nA.ZIP         a\r\n"},
        {"shortened", Meanwhile::kShortened, true, "NEW.ZIP       \r\nA.ZIP a\r\n"},
        {"swapped for a link to another file", Meanwhile::kLinked, false},
        {"replaced by another file", Meanwhile::kReplaced, true,
         "NEW.ZIP       \r\nOTHER.ZIP other\r\n"},
        {"removed", Meanwhile::kRemoved, false},
    };
    const std::string original = "B.ZIP         b\r\nA.ZIP         a\r\n";
    for (const MeanwhileCase& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFixture area;
        const std::string list = area.writeList(original);
        const std::string victim = area.tree.write("etc/crontab", "* * * * * keep me\n");
        area.read();
        insertEntry(area.list, 0, "NEW.ZIP", area.areas, area.config, area.messages);
        ASSERT_TRUE(area.list.changed);
        std::string expectedOnDisk = original;
        switch (c.meanwhile) {
            case Meanwhile::kNothing:
                break;
            case Meanwhile::kAppended:
                std::ofstream(list, std::ios::app) << "UP.ZIP upload\r\n";
                break;
            case Meanwhile::kRewritten:
                expectedOnDisk = "C.ZIP         c\r\nA.ZIP         a\r\n";
                area.writeList(expectedOnDisk);
                break;
            case Meanwhile::kShortened:
                expectedOnDisk = "A.ZIP a\r\n";
                area.writeList(expectedOnDisk);
                break;
            case Meanwhile::kLinked:
                fs::remove(list);
                fs::create_symlink(victim, list);
                expectedOnDisk = "* * * * * keep me\n";
                break;
            case Meanwhile::kReplaced:
                expectedOnDisk = "OTHER.ZIP other\r\n";
                area.tree.write("files/other.tmp", expectedOnDisk);
                fs::rename(area.tree.path("files/other.tmp"), list);
                break;
            case Meanwhile::kRemoved:
                fs::remove(list);
                break;
        }
        const filelist::ListSaved result = area.save();
        EXPECT_EQ(result == filelist::ListSaved::kYes, c.saved);
        EXPECT_EQ(area.list.changed, !c.saved);
        EXPECT_EQ(area.tree.read("etc/crontab"), "* * * * * keep me\n");
        if (c.merged != nullptr) {
            EXPECT_EQ(area.listBytes(), c.merged);
            EXPECT_EQ(area.tree.read("files/files.bkp"), expectedOnDisk)
                << "the backup holds the list the merged save replaced";
        } else if (c.saved) {
            std::string expected = "NEW.ZIP       \r\n" + original;
            if (c.meanwhile == Meanwhile::kAppended) {
                expected += "UP.ZIP upload\r\n";
            }
            EXPECT_EQ(area.listBytes(), expected);
        } else if (c.meanwhile == Meanwhile::kRemoved) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(list)));
        } else {
            EXPECT_EQ(area.listBytes(), expectedOnDisk);
            ASSERT_FALSE(area.messages.messages.empty());
            const auto& lines = area.messages.messages.back().lines;
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0], "Files.bbs could not be saved");
            EXPECT_EQ(lines[2].rfind("Area UPLOADS, " + list + ": ", 0), 0u) << lines[2];
        }
        EXPECT_TRUE(temporaries(area.tree.path("files")).empty());
    }
}

// Lines the BBS writes through a files.bbs it keeps open: after a save's
// rename they land in the old file, and must reach the list all the same.
struct HeldOpenBoard {
    explicit HeldOpenBoard(const std::string& config = kGenericConfig) {
        makeBoard(tree, "B.ZIP b\r\nA.ZIP a\r\n");
        tree.write("quorbel.cfg", config);
    }

    // -sort runs started one after the other while `writer` runs, each
    // `apart` after the last, all overlapping; their exit statuses.
    std::vector<int> sortWhile(pid_t writer, int runs, std::chrono::milliseconds apart) {
        std::vector<pid_t> started;
        for (int run = 0; run < runs; ++run) {
            started.push_back(startQuorbel(tree.root(), "-sort"));
            std::this_thread::sleep_for(apart);
        }
        exitStatusOf(writer);
        std::vector<int> statuses;
        for (const pid_t pid : started) {
            statuses.push_back(exitStatusOf(pid));
        }
        return statuses;
    }

    // The lines of the list, without their line ends.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream list(tree.read("files/files.bbs"));
        for (std::string line; std::getline(list, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            out.push_back(line);
        }
        return out;
    }

    TempTree tree;
};

int countOf(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(start, 0) == 0;
    }));
}

TEST(LiveBoard, WriterThatKeepsTheListOpenLosesNoLineAcrossSaves) {
    HeldOpenBoard board;
    // Opened once, a line every 50 ms.
    const pid_t writer =
        spawnShell("cd '" + board.tree.root() +
                   "' && exec 3>>files/files.bbs && i=0 && while [ $i -lt 100 ]; do "
                   "printf 'UP%03d.ZIP upload %d\\r\\n' $i $i >&3; i=$((i+1)); sleep 0.05; done");
    ASSERT_GT(writer, 0);
    const std::vector<int> statuses = board.sortWhile(writer, 8, std::chrono::milliseconds(500));
    EXPECT_EQ(statuses, std::vector<int>(8, 0)) << board.tree.read("errors.txt");
    const std::vector<std::string> lines = board.lines();
    int lost = 0;
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "UP%03d.ZIP ", i);
        const int found = countOf(lines, name);
        lost += found == 0 ? 1 : 0;
        EXPECT_LE(found, 1) << name << " written twice";
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(lines.size(), 102u);
}

TEST(LiveBoard, UploadWhoseExtendedLinesComeLaterKeepsThemUnderItsLine) {
    HeldOpenBoard board(std::string(kGenericConfig) + "ExtendedDesc +\n");
    // Each upload: its line, then 0.2 s later its two extended lines, all
    // through one open of the list; the next upload comes a moment later.
    const pid_t writer =
        spawnShell("cd '" + board.tree.root() +
                   "' && i=0 && while [ $i -lt 20 ]; do exec 3>>files/files.bbs; "
                   "printf 'UP%02d.ZIP upload %d\\r\\n' $i $i >&3; sleep 0.2; "
                   "printf ' +first %d\\r\\n +second %d\\r\\n' $i $i >&3; exec 3>&-; "
                   "i=$((i+1)); sleep 0.05; done");
    ASSERT_GT(writer, 0);
    const std::vector<int> statuses = board.sortWhile(writer, 8, std::chrono::milliseconds(400));
    EXPECT_EQ(statuses, std::vector<int>(8, 0)) << board.tree.read("errors.txt");
    const std::vector<std::string> lines = board.lines();
    int lost = 0;
    for (int i = 0; i < 20; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "UP%02d.ZIP ", i);
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(name, 0) == 0;
        });
        const std::string number = std::to_string(i);
        const bool whole = at != lines.end() && lines.end() - at > 2 &&
                           at[1] == " +first " + number && at[2] == " +second " + number;
        lost += whole ? 0 : 1;
        EXPECT_TRUE(whole) << name << " and its extended lines";
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(lines.size(), 62u);
}

std::uint64_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A writer that never lets go: the run carries its lines for
// ListWriterWait seconds, then says who still writes there and ends with
// a failure; it does not wait for ever.
TEST(LiveBoard, WriterThatNeverClosesIsFollowedUpToTheWaitThenReported) {
    HeldOpenBoard board(std::string(kGenericConfig) + "ListWriterWait 3\n");
    const std::string list = board.tree.path("files/files.bbs");
    const pid_t writer =
        spawnShell("cd '" + board.tree.root() +
                   "' && exec 3>>files/files.bbs && printf 'BEFORE.ZIP before\\r\\n' >&3 && "
                   "while [ ! -e go ]; do sleep 0.02; done; printf 'DURING.ZIP during\\r\\n' >&3; "
                   "while [ ! -e end ]; do sleep 0.02; done; printf 'AFTER.ZIP after\\r\\n' >&3; "
                   "exec sleep 600");
    ASSERT_GT(writer, 0);
    while (board.tree.read("files/files.bbs").find("BEFORE.ZIP") == std::string::npos) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::uint64_t oldList = inodeOf(list);
    const pid_t run = startQuorbel(board.tree.root(), "-sort");
    while (inodeOf(list) == oldList) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    board.tree.write("go", "");
    EXPECT_EQ(exitStatusOf(run), 1);
    board.tree.write("end", "");
    const std::string errors = board.tree.read("errors.txt");
    EXPECT_NE(errors.find("A program still writes to the replaced files.bbs after 3 seconds"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(std::to_string(writer) + " (sh)"), std::string::npos) << errors;
    const std::vector<std::string> lines = board.lines();
    EXPECT_EQ(countOf(lines, "BEFORE.ZIP "), 1);
    EXPECT_EQ(countOf(lines, "DURING.ZIP during"), 1) << "carried while the run waited";
    kill(writer, SIGKILL);
    exitStatusOf(writer);
}

// Two runs that both read the list before either saved: the second save
// merges its change into the first one's result, after backing that up.
TEST(LiveBoard, SecondOfTwoOverlappingSavesMergesIntoTheFirst) {
    AreaFixture area;
    const std::string original = "B.ZIP b\r\nA.ZIP a\r\n";
    area.writeList(original);
    AreaTable otherRunAreas = area.areas;
    testing::RecordingMessages otherRunMessages;
    FileList otherRunList;
    readFileList(otherRunList, 0, true, otherRunAreas, area.config, otherRunMessages);
    area.read();

    insertEntry(area.list, 0, "FIRST.ZIP", area.areas, area.config, area.messages);
    ASSERT_EQ(area.save(), filelist::ListSaved::kYes);
    const std::string firstResult = area.listBytes();
    EXPECT_EQ(area.tree.read("files/files.bkp"), original);
    insertEntry(otherRunList, 0, "SECOND.ZIP", otherRunAreas, area.config, otherRunMessages);
    EXPECT_EQ(saveFileList(otherRunList, otherRunAreas, area.config, otherRunMessages),
              filelist::ListSaved::kYes);
    EXPECT_FALSE(otherRunList.changed);
    EXPECT_EQ(area.listBytes(), "SECOND.ZIP    \r\n" + firstResult);
    EXPECT_EQ(area.tree.read("files/files.bkp"), firstResult);
}

TEST(LiveBoard, AppendedLinesSurviveLaterSavesOfTheSameList) {
    AreaFixture area;
    const std::string list = area.writeList("A.ZIP a\r\n");
    area.read();
    std::ofstream(list, std::ios::app) << "UP.ZIP upload\r\n";
    area.list.changed = true;
    ASSERT_EQ(area.save(), filelist::ListSaved::kYes);
    insertEntry(area.list, 0, "NEW.ZIP", area.areas, area.config, area.messages);
    ASSERT_EQ(area.save(), filelist::ListSaved::kYes)
        << "the list on disk is the one this save wrote";
    EXPECT_EQ(area.listBytes(), "NEW.ZIP       \r\nA.ZIP         a\r\nUP.ZIP upload\r\n");
    EXPECT_EQ(area.tree.read("files/files.bkp"), "A.ZIP a\r\nUP.ZIP upload\r\n");
}

// A list read with its Ctrl-Z end mark is saved under the same checks: the
// bytes read, mark and all, must still begin the file.
TEST(LiveBoard, ListWithADosEndMarkIsSavedUnderTheSameChecks) {
    const std::string original = "B.ZIP         b\r\nA.ZIP         a\r\n\x1a";
    struct Case {
        const char* what;
        std::string onDisk;  // the file when the save comes
        std::string saved;   // the file after the save
    };
    const std::string entries = "B.ZIP         b\r\nA.ZIP         a\r\n";
    const Case cases[] = {
        {"unchanged", original, "NEW.ZIP       \r\n" + original},
        // The mark moved by the BBS's append goes back to the end.
        {"upload appended after the mark", original + "UP.ZIP upload\r\n",
         "NEW.ZIP       \r\n" + entries + "UP.ZIP upload\r\n\x1a"},
        // Rewritten without it: the new entry is merged in, the mark stays off.
        {"mark taken off", entries, "NEW.ZIP       \r\n" + entries},
        {"mark turned into a line end", entries + "\n", "NEW.ZIP       \r\n" + entries + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AreaFixture area;
        area.writeList(original);
        area.read();
        insertEntry(area.list, 0, "NEW.ZIP", area.areas, area.config, area.messages);
        area.writeList(c.onDisk);
        EXPECT_EQ(area.save(), filelist::ListSaved::kYes);
        EXPECT_EQ(area.listBytes(), c.saved);
    }
}

// A sparse files.bbs of a gigabyte: every batch mode reports it and leaves
// it alone, without reading it.
TEST(LiveBoard, ListFarLargerThanAnyRealOneIsLeftAlone) {
    TempTree tree;
    makeBoard(tree, "");
    const std::string list = tree.path("files/files.bbs");
    fs::resize_file(list, std::uintmax_t{1} << 30);
    EXPECT_EQ(exitStatusOf(startQuorbel(tree.root(), "-sort -allfiles -dupelist")), 1);
    EXPECT_NE(tree.read("errors.txt").find("the files.bbs for area UPLOADS is too large"),
              std::string::npos);
    EXPECT_EQ(fs::file_size(list), std::uintmax_t{1} << 30);
    EXPECT_FALSE(fs::exists(tree.path("files/files.bkp")));
}

TEST(LiveBoard, DanglingLinkIsNeverReplaced) {
    TempTree tree;
    makeBoard(tree, "");
    fs::remove(tree.path("files/files.bbs"));
    fs::create_symlink("/nonexistent/medium/files.bbs", tree.path("files/files.bbs"));
    const BatchResult run = runBatch(tree.root(), {"-sort"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(fs::is_symlink(tree.path("files/files.bbs")));
    EXPECT_EQ(fs::read_symlink(tree.path("files/files.bbs")), "/nonexistent/medium/files.bbs");
}

TEST(LiveBoard, HardLinkedListKeepsBothNames) {
    TempTree tree;
    makeBoard(tree, "B.ZIP b\r\nA.ZIP a\r\n");
    fs::create_hard_link(tree.path("files/files.bbs"), tree.path("other.bbs"));
    const BatchResult run = runBatch(tree.root(), {"-sort"});
    EXPECT_EQ(run.status, 0);
    const std::string sorted = "A.ZIP         a\r\nB.ZIP         b\r\n";
    EXPECT_EQ(tree.read("files/files.bbs"), sorted);
    EXPECT_EQ(tree.read("other.bbs"), sorted) << "the other name sees the same list";
    EXPECT_EQ(fs::hard_link_count(tree.path("other.bbs")), 2u);
    EXPECT_EQ(tree.read("files/files.bkp"), "B.ZIP b\r\nA.ZIP a\r\n");
}

// Every file a batch run reads, made a FIFO or a link to /dev/zero: the run
// ends at once and reports it.
TEST(LiveBoard, FifosAndDevicesAreNeverRead) {
    struct Place {
        const char* path;
        int status;
    };
    const Place places[] = {
        {"quorbel.cfg", 255}, {"areas.lst", 255},  {"files/files.bbs", 1},
        {"quorbel.exc", 1},   {"AllFiles.Hdr", 1}, {"AllFiles.Ftr", 1},
    };
    for (const Place& place : places) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(place.path) + (fifo ? " as a FIFO" : " as /dev/zero"));
            TempTree tree;
            makeBoard(tree, "A.ZIP a\r\n");
            tree.write("quorbel.all", "old listing\r\n");
            const std::string path = tree.path(place.path);
            fs::remove(path);
            if (fifo) {
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            } else {
                fs::create_symlink("/dev/zero", path);
            }
            const BatchResult run = runBatch(tree.root(), {"-allfiles", "-sort", "-dupelist"});
            EXPECT_FALSE(run.hung);
            EXPECT_EQ(run.status, place.status);
        }
    }
}

// Area files that are broken or of another BBS type give no areas: the run
// fails before any listing is written.
TEST(LiveBoard, BrokenAreaFileFailsAndKeepsTheListing) {
    std::string generic = "AREACOUNT 30\n";
    for (int i = 0; i < 30; ++i) {
        generic += "AREA" + std::to_string(i) + " files/a" + std::to_string(i) + " x Title\n";
    }
    std::string maximus(800, '\0');
    maximus[4] = static_cast<char>(0x20);
    maximus[5] = static_cast<char>(0x03);  // a record length of 800
    maximus.replace(398, 7, "files/\0", 7);
    struct Broken {
        const char* name;
        const char* type;
        std::string bytes;
    };
    const Broken cases[] = {
        {"Maximus cut short", "Maximus", maximus.substr(0, 799)},
        {"generic list read as Maximus", "Maximus", generic},
        {"generic list read as Lora", "Lora", generic},
        {"generic list read as SBBS", "SBBS", generic},
        {"Maximus file read as generic", "GENERIC", maximus},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.write("quorbel.cfg", std::string("BBS_TYPE ") + c.type + "\nsysinfo areas.dat\n");
        tree.write("areas.dat", c.bytes);
        tree.write("quorbel.all", "good old listing\r\n");
        const BatchResult run = runBatch(tree.root(), {"-allfiles"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(tree.read("quorbel.all"), "good old listing\r\n");
    }
    // The whole Maximus file is fine.
    TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE Maximus\nsysinfo areas.dat\n");
    tree.write("areas.dat", maximus);
    tree.write("files/files.bbs", "A.ZIP a\r\n");
    EXPECT_EQ(runBatch(tree.root(), {"-allfiles"}).status, 0);
}

TEST(LiveBoard, ExitStatusAfterEachFailure) {
    struct Failure {
        const char* name;
        void (*prepare)(const TempTree&);
        std::vector<std::string> options;
        int status;
    };
    const Failure cases[] = {
        {"nothing wrong", [](const TempTree&) {}, {"-sort", "-allfiles", "-dupelist"}, 0},
        {"unknown option", [](const TempTree&) {}, {"-sort", "-frobnicate"}, 1},
        {"area without a list yet (reported, and -sort makes one)",
         [](const TempTree& tree) { fs::remove(tree.path("files/files.bbs")); },
         {"-allfiles", "-sort"},
         0},
        {"list unreadable (a directory)",
         [](const TempTree& tree) {
             fs::remove(tree.path("files/files.bbs"));
             tree.makeDirectory("files/files.bbs");
         },
         {"-sort"},
         1},
        {"save refused (read-only list)",
         [](const TempTree& tree) {
             fs::permissions(tree.path("files/files.bbs"), fs::perms::owner_write,
                             fs::perm_options::remove);
         },
         {"-sort"},
         1},
        {"listing not written",
         [](const TempTree& tree) { tree.makeDirectory("quorbel.all"); },
         {"-allfiles"},
         1},
        {"duplicate listing not written",
         [](const TempTree& tree) { tree.makeDirectory("quorbel.dup"); },
         {"-dupelist"},
         1},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        makeBoard(tree, "B.ZIP b\r\nA.ZIP a\r\n");
        c.prepare(tree);
        const BatchResult run = runBatch(tree.root(), c.options);
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(LiveBoard, FullFileSystemFailsTheRun) {
    TempTree tree;
    makeBoard(tree, unsortedList(400));
    const pid_t pid = spawnShell("cd '" + tree.root() +
                                 "' && trap '' XFSZ && ulimit -f 4 && exec \"$0\" -sort "
                                 ">/dev/null 2>errors.txt");
    EXPECT_EQ(exitStatusOf(pid), 1);
    EXPECT_EQ(tree.read("files/files.bbs"), unsortedList(400));
    EXPECT_NE(tree.read("errors.txt").find("Area UPLOADS, "), std::string::npos);
}

// A batch run says on standard error what refused a save and what to do.
TEST(LiveBoard, BatchSaveFailureSaysWhatHappened) {
    TempTree tree;
    makeBoard(tree, "B.ZIP b\r\nA.ZIP a\r\n");
    fs::permissions(tree.path("files/files.bbs"), fs::perms::owner_write, fs::perm_options::remove);
    const pid_t pid =
        spawnShell("cd '" + tree.root() + "' && exec \"$0\" -sort >/dev/null 2>errors.txt");
    EXPECT_EQ(exitStatusOf(pid), 1);
    const std::string errors = tree.read("errors.txt");
    EXPECT_NE(errors.find("Files.bbs was not saved: it is read-only\n"
                          "The old list is kept; make it writable and save again\n"
                          "Area UPLOADS, "),
              std::string::npos)
        << errors;
}

void ageFile(const std::string& path, long seconds) {
    const struct timespec old = {::time(nullptr) - seconds, 0};
    const struct timespec times[2] = {old, old};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A board whose -sort takes long enough to be hit, with the list a whole
// run leaves and the time a whole run takes.
struct SlowBoard {
    SlowBoard() : original(unsortedList(15000)) {
        makeBoard(tree, original);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(runBatch(tree.root(), {"-sort"}).status, 0);
        fullRun = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
        sorted = tree.read("files/files.bbs");
    }

    // Starts -sort on the original list and sends `signal` at a random
    // moment of it; true when the signal ended the run. The moment lies in
    // the first half of the measured run, so that it still falls inside a
    // run that goes twice as fast as the measured one (a machine whose load
    // dropped meanwhile).
    bool interrupt(int signal, std::mt19937& random) {
        tree.write("files/files.bbs", original);
        const pid_t pid = startQuorbel(tree.root(), "-sort");
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long long>(0, fullRun / 2)(random)));
        kill(pid, signal);
        return exitStatusOf(pid) == 128 + signal;
    }

    TempTree tree;
    std::string original;
    std::string sorted;
    long long fullRun = 0;
};

TEST(LiveBoard, KilledRunsLeaveNoTemporaryFilesForEver) {
    SlowBoard board;
    std::mt19937 random(5);
    for (int round = 0; round < 20 && temporaries(board.tree.path("files")).empty(); ++round) {
        board.interrupt(SIGKILL, random);
    }
    // Left by a killed run of long ago, and one a running save may own.
    board.tree.write("files/.QRBLold123", "stale");
    board.tree.write("files/.QRBLnew123", "fresh");
    for (const std::string& name : temporaries(board.tree.path("files"))) {
        if (name != ".QRBLnew123") {
            ageFile(board.tree.path("files/" + name), 2 * 3600);
        }
    }
    board.tree.write("files/files.bbs", board.original);
    EXPECT_EQ(runBatch(board.tree.root(), {"-sort"}).status, 0);
    EXPECT_EQ(temporaries(board.tree.path("files")), std::vector<std::string>{".QRBLnew123"});
    EXPECT_EQ(board.tree.read("files/files.bbs"), board.sorted);
}

TEST(LiveBoard, TerminatedRunRemovesItsOwnTemporaryFiles) {
    SlowBoard board;
    std::mt19937 random(9);
    int ended = 0;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE("signal " + std::to_string(signal) + ", round " + std::to_string(round));
            ended += board.interrupt(signal, random) ? 1 : 0;
            const std::vector<std::string> left = temporaries(board.tree.path("files"));
            EXPECT_TRUE(left.empty()) << left.size() << " left, the first " << left.front();
            const std::string now = board.tree.read("files/files.bbs");
            EXPECT_TRUE(now == board.original || now == board.sorted);
        }
    }
    EXPECT_GT(ended, 5) << "most signals should land while the program runs";
}

}  // namespace
}  // namespace quorbel
