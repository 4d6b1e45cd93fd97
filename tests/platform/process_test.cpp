/*
 * Exercises the program runner: runProgram takes a ProgramStart (arguments, working directory,
 * time limit, stop callback, write bound) and returns a ProgramResult whose flags tell how the run
 * ended. runCapturingOutput also keeps standard output up to kOutputCap bytes, and startDetached
 * returns as soon as the program is launched. Directories from makeTemporaryDirectory are removed
 * by cleanUpAfterSignal, which also ends the groups of running programs, unless removeTree or
 * keepTemporaryTree was called on them first. Many tests run QUORBEL_ARGV_WRITER, whose record in
 * argv.out or on standard output begins with the directory it ran in, followed by its arguments.
 */
#include "platform/process/process.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/stat.h>

#include "platform/files/temp_files.hpp"
#include "support/argv_record.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::platform {
namespace {

using testing::recordedArguments;

// The writer comes first, then the given arguments; the record file lands in the working directory
// set here.
ProgramStart writerStart(const std::string& directory, std::vector<std::string> arguments) {
    ProgramStart start;
    start.arguments = {QUORBEL_ARGV_WRITER};
    start.arguments.insert(start.arguments.end(), arguments.begin(), arguments.end());
    start.workingDirectory = directory;
    return start;
}

TEST(RunProgram, ExitCodesAndArgumentsUnchanged) {
    testing::TempTree tree;
    const std::vector<std::string> hostile = {
        "two words", "it's \"quoted\"", "$(touch pwned)", "a; rm -rf x",
        "-rf",       "new\nline",       ".hidden",        "*"};
    const ProgramResult result = runProgram(writerStart(tree.root(), hostile));
    EXPECT_TRUE(result.succeeded());
    std::vector<std::string> expected{tree.root()};
    expected.insert(expected.end(), hostile.begin(), hostile.end());
    EXPECT_EQ(recordedArguments(tree.read("argv.out")), expected);
    EXPECT_FALSE(std::filesystem::exists(tree.path("pwned")));

    // The writer's "exit=3" argument makes it exit with 3: the program started, so this is a
    // failure and not a start error.
    const ProgramResult failing = runProgram(writerStart(tree.root(), {"exit=3"}));
    EXPECT_TRUE(failing.started);
    EXPECT_EQ(failing.exitCode, 3);
    EXPECT_FALSE(failing.succeeded());
}

TEST(RunProgram, ProgramThatCannotStartCountsAsTwo) {
    ProgramStart start;
    start.arguments = {"/nonexistent/program-that-is-not-there"};
    const ProgramResult result = runProgram(start);
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.exitCode, kCannotStart);

    testing::TempTree tree;
    // An existing program given a working directory that does not exist also reports kCannotStart.
    ProgramStart missingDirectory = writerStart(tree.path("no/such/dir"), {});
    EXPECT_EQ(runProgram(missingDirectory).exitCode, kCannotStart);
}

TEST(RunProgram, OwnConsoleReadsNothingAndWritesNowhere) {
    testing::TempTree tree;
    ProgramStart start;
    // A program that asks a question gets end of input at once, and what it
    // prints reaches neither our output nor the terminal.
    start.arguments = {"/bin/sh", "-c",
                       "printf 'Overwrite? '; read answer; echo \"[$answer] $?\" > asked; "
                       "[ -t 0 ] || [ -t 1 ] || [ -t 2 ] || echo none > terminals",
                       "sh"};
    // The expected "[] 1" means read got end of input, an empty answer, and status 1. "none" means
    // that none of descriptors 0 to 2 is a terminal.
    start.workingDirectory = tree.root();
    start.timeoutSeconds = 10;
    const ProgramResult result = runProgram(start);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(tree.read("asked"), "[] 1\n");
    EXPECT_EQ(tree.read("terminals"), "none\n");
}

// With a 1-second limit, seconds must be exactly 1. If "late" is missing, the shell did not go on
// after its sleep.
TEST(RunProgram, ProgramPastItsTimeLimitIsEndedWithItsGroup) {
    testing::TempTree tree;
    ProgramStart start;
    // The shell's child sleeps on: only ending the whole group stops it.
    start.arguments = {"/bin/sh", "-c", "sleep 30; touch late", "sh"};
    start.workingDirectory = tree.root();
    start.timeoutSeconds = 1;
    const ProgramResult result = runProgram(start);
    EXPECT_TRUE(result.timedOut);
    EXPECT_TRUE(result.cutShort());
    EXPECT_EQ(result.seconds, 1) << "the message names the seconds it ran";
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(std::filesystem::exists(tree.path("late")));
}

TEST(RunProgram, AStopRequestEndsTheWholeGroupAtOnce) {
    testing::TempTree tree;
    ProgramStart start;
    start.arguments = {"/bin/sh", "-c", "sleep 30; touch late", "sh"};
    start.workingDirectory = tree.root();
    int asked = 0;
    // Returns true on the third poll. asked must end at exactly 3, so the runner polls no more
    // once a stop is asked for, and it ends well before the 30-second sleep.
    start.stopRequested = [&asked] { return ++asked == 3; };
    const ProgramResult result = runProgram(start);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(asked, 3);
    EXPECT_LT(result.seconds, 30);
    EXPECT_FALSE(std::filesystem::exists(tree.path("late")));
}

TEST(RunProgram, AWriterIsEndedAtItsBoundAndNoFileGrowsPastIt) {
    testing::TempTree tree;
    ProgramStart start;
    start.arguments = {"/bin/sh", "-c", "head -c 8388608 /dev/zero > big; touch late", "sh"};
    start.workingDirectory = tree.root();
    // The bound is 1u << 20 = 1048576 bytes in the tree, against an 8388608-byte write, so the run
    // must end with overLimit and big no larger than 1 MiB.
    start.writeBound = {tree.root(), 1u << 20};
    const ProgramResult result = runProgram(start);
    EXPECT_TRUE(result.overLimit);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.writeLimit, 1u << 20);
    EXPECT_LE(std::filesystem::file_size(tree.path("big")), 1u << 20);

    // Without a bound the same program writes it all.
    start.writeBound = {};
    EXPECT_TRUE(runProgram(start).succeeded());
    EXPECT_EQ(std::filesystem::file_size(tree.path("big")), 8388608u);
}

// The disk is shared: while the writer is stopped at its bound, something
// else frees more than it wrote. The run still counts as cut short.
TEST(RunProgram, AWriterStoppedAtItsBoundIsToldWhileTheDiskFreesSpace) {
    testing::TempTree tree;
    // The 4u << 20 = 4 MiB ballast is more than the 1 MiB bound. The script removes it after
    // writing, yet the result must still say overLimit and big must hold exactly 1 MiB.
    tree.write("ballast", std::string(4u << 20, 'x'));
    ProgramStart start;
    start.arguments = {"/bin/sh", "-c",
                       "head -c 8388608 /dev/zero > big; rm -f ballast; sync; touch late", "sh"};
    start.workingDirectory = tree.root();
    start.writeBound = {tree.root(), 1u << 20};
    const ProgramResult result = runProgram(start);
    EXPECT_TRUE(result.overLimit);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(std::filesystem::file_size(tree.path("big")), 1u << 20);
}

// Gone, or a zombie that only waits for init to reap it.
bool processGone(const std::string& pidText) {
    // kill with signal 0 only probes, and ESRCH means no such process. Otherwise the third field
    // of /proc/<pid>/stat is the state. If that file cannot be read, the state stays empty and the
    // result is false.
    const int pid = std::stoi(pidText);
    if (::kill(pid, 0) != 0 && errno == ESRCH) {
        return true;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, command, state;
    stat >> pidField >> command >> state;
    return state == "Z";
}

TEST(CleanUpAfterSignal, EndsRunningProgramsWithTheirGroupAndRemovesTheirTrees) {
    testing::TempTree tree;
    const std::string work = makeTemporaryDirectory(tree.root());
    ASSERT_FALSE(work.empty());
    // A tree as hostile archives leave it: deep, unreadable, with links.
    tree.write("outside/keep.txt", "keep\n");
    // Forty nested "d" directories make a deep path for the removal to walk.
    std::string deep = work;
    for (int i = 0; i < 40; ++i) {
        deep += "/d";
        std::filesystem::create_directory(deep);
    }
    // The link into "outside" must not be followed: keep.txt is checked after the cleanup.
    std::filesystem::create_directory_symlink(tree.path("outside"), work + "/link");
    std::filesystem::create_directory(work + "/locked");
    ::chmod((work + "/locked").c_str(), 0);

    ProgramStart start;
    // The helper is in the group too: it must go with the shell.
    start.arguments = {"/bin/sh", "-c",
                       "sleep 30 & echo $! > helper.pid; echo $$ > shell.pid; mv helper.pid "
                       "helper; wait",
                       "sh"};
    // The script writes helper.pid and then renames it to "helper", so once "helper" exists, both
    // pid files are complete.
    start.workingDirectory = work;
    // runProgram blocks on this thread while the shell waits. Only cleanUpAfterSignal, called from
    // the test thread, ends the shell, so that the join can return.
    std::thread waiting([&start] { runProgram(start); });
    // Polls up to 400 times at 10 ms, so the wait is about 4 seconds at most.
    for (int i = 0; i < 400 && !std::filesystem::exists(work + "/helper"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(work + "/helper"));
    // tree.read takes a path relative to the root, so the root and its slash are cut off: root
    // "/t" and work "/t/abc" give "abc".
    const std::string helper = tree.read(work.substr(tree.root().size() + 1) + "/helper");
    const std::string shell = tree.read(work.substr(tree.root().size() + 1) + "/shell.pid");

    cleanUpAfterSignal();
    waiting.join();
    EXPECT_TRUE(processGone(helper));
    EXPECT_TRUE(processGone(shell));
    EXPECT_FALSE(std::filesystem::exists(work));
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep\n");
}

TEST(CleanUpAfterSignal, ATreeRemovedOrKeptIsNoLongerTouched) {
    testing::TempTree tree;
    const std::string removed = makeTemporaryDirectory(tree.root());
    const std::string kept = makeTemporaryDirectory(tree.root());
    tree.write(kept.substr(tree.root().size() + 1) + "/finding.txt", "for the sysop\n");
    // removeTree returns 0 when the tree is gone. From then on, cleanUpAfterSignal no longer owns
    // that path.
    EXPECT_EQ(removeTree(removed), 0);
    keepTemporaryTree(kept);
    // Another directory of the same name, made after the removal, is not ours.
    std::filesystem::create_directory(removed);
    // The new directory at the removed path and the kept tree with its file must both survive the
    // cleanup.
    cleanUpAfterSignal();
    EXPECT_TRUE(std::filesystem::exists(removed));
    EXPECT_TRUE(std::filesystem::exists(kept + "/finding.txt"));
}

TEST(RunProgram, TwoThreadsEachInTheirOwnDirectory) {
    testing::TempTree tree;
    const std::string one = tree.makeDirectory("one");
    const std::string two = tree.makeDirectory("two");
    // Each thread runs the writer 20 times in its own directory at the same time as the other, so
    // each argv.out must hold only its own thread's record.
    std::thread first([&] {
        for (int i = 0; i < 20; ++i) {
            runProgram(writerStart(one, {"first"}));
        }
    });
    std::thread second([&] {
        for (int i = 0; i < 20; ++i) {
            runProgram(writerStart(two, {"second"}));
        }
    });
    first.join();
    second.join();
    EXPECT_EQ(recordedArguments(tree.read("one/argv.out")),
              (std::vector<std::string>{one, "first"}));
    EXPECT_EQ(recordedArguments(tree.read("two/argv.out")),
              (std::vector<std::string>{two, "second"}));
}

TEST(RunCapturingOutput, CollectsStandardOutput) {
    testing::TempTree tree;
    std::string output;
    const ProgramResult result = runCapturingOutput(writerStart(tree.root(), {"a b"}), output);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(recordedArguments(output), (std::vector<std::string>{tree.root(), "a b"}));
}

// Programs that print without end: the time limit ends them however fast
// they write, and what is kept stops at the cap.
struct EndlessWriterCase {
    // firstLine is what the captured output must begin with, showing that the cap keeps the start
    // of the output.
    const char* name;
    const char* script;
    const char* firstLine;
};

TEST(RunCapturingOutput, TimeLimitHoldsWhileTheProgramKeepsWriting) {
    const EndlessWriterCase cases[] = {
        // An archiver asking a question again at every end of input.
        {"asks for ever", "while :; do echo 'Overwrite LONGNAME.TXT? (y/n)'; read a; done",
         "Overwrite LONGNAME.TXT? (y/n)\n"},
        // Far more than the cap, as fast as a pipe takes it.
        {"floods", "echo first; exec cat /dev/zero", "first\n"},
    };
    for (const EndlessWriterCase& c : cases) {
        // Names the failing case in the messages, since both cases share the same assertions.
        SCOPED_TRACE(c.name);
        testing::TempTree tree;
        ProgramStart start;
        start.arguments = {"/bin/sh", "-c", c.script, "sh"};
        start.workingDirectory = tree.root();
        start.timeoutSeconds = 1;
        std::string output;
        const ProgramResult result = runCapturingOutput(start, output);
        EXPECT_TRUE(result.timedOut);
        EXPECT_FALSE(result.succeeded());
        EXPECT_LE(output.size(), kOutputCap);
        EXPECT_EQ(output.substr(0, std::string(c.firstLine).size()), c.firstLine);
    }
}

// The real case: arc, extracting over a file that exists, asks whether to
// overwrite it, gets end of input and asks again, for ever.
TEST(RunCapturingOutput, ArcAskingAboutAnExistingFileIsEndedAtTheTimeLimit) {
    // Runs the real arc found on the path. It first archives a.txt with a generous limit, then
    // extracts it beside the existing a.txt, which makes arc ask again and again.
    testing::TempTree tree;
    tree.write("a.txt", "contents\n");
    ProgramStart start;
    start.workingDirectory = tree.root();
    start.arguments = {"arc", "a", "t.arc", "a.txt"};
    start.timeoutSeconds = 30;
    ASSERT_TRUE(runProgram(start).succeeded()) << "arc could not make the archive";

    start.arguments = {"arc", "x", "t.arc"};
    start.timeoutSeconds = 1;
    std::string output;
    const ProgramResult result = runCapturingOutput(start, output);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.succeeded());
    EXPECT_LE(output.size(), kOutputCap);
    // On failure, only the first 200 bytes of the output are shown.
    EXPECT_NE(output.find("Overwrite it"), std::string::npos) << output.substr(0, 200);
}

TEST(RunCapturingOutput, OutputPastTheCapIsDroppedAndTheProgramEndsNormally) {
    testing::TempTree tree;
    ProgramStart start;
    // 6000007 bytes are written in all. The run must still succeed, with output cut to exactly
    // kOutputCap bytes starting with "first\n", so the bytes dropped are the tail.
    start.arguments = {"/bin/sh", "-c", "echo first; head -c 6000000 /dev/zero; echo", "sh"};
    start.workingDirectory = tree.root();
    start.timeoutSeconds = 60;
    std::string output;
    const ProgramResult result = runCapturingOutput(start, output);
    EXPECT_TRUE(result.succeeded());
    ASSERT_EQ(output.size(), kOutputCap);
    EXPECT_EQ(output.substr(0, 6), "first\n");
}

TEST(StartDetached, ProgramOutlivesTheCall) {
    testing::TempTree tree;
    ProgramStart start;
    // Renamed into place when written, so the file is never seen empty.
    start.arguments = {"/bin/sh", "-c", "sleep 0.2; echo done > writing && mv writing finished",
                       "sh"};
    start.workingDirectory = tree.root();
    // startDetached returns before the 0.2-second sleep is over, so "finished" is not there yet.
    // The loop then waits up to 200 × 50 ms = 10 s.
    ASSERT_TRUE(startDetached(start));
    EXPECT_FALSE(std::filesystem::exists(tree.path("finished")));
    for (int i = 0; i < 200 && !std::filesystem::exists(tree.path("finished")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(tree.read("finished"), "done\n");

    ProgramStart missing;
    missing.arguments = {"/nonexistent/fbp"};
    // A program that does not exist makes startDetached return false.
    EXPECT_FALSE(startDetached(missing));
}

}  // namespace
}  // namespace quorbel::platform
