// A save killed at any moment leaves files.bbs exactly as it was or exactly
// as the save meant it, and the next save still works. The real program's
// -sort does the saving; SIGKILL stops it at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "support/temp_tree.hpp"

// posix_spawn needs the current environment to pass on to the child, and POSIX has the program
// declare environ itself.
extern char** environ;

namespace quorbel {
namespace {

// An unsorted list of many lines, so that a save takes long enough to be hit.
std::string bigUnsortedList() {
    // The fixed seed makes every run build the same list, so the sorted result of one full run can
    // be compared with every later one. A section line follows file 0, 1000 and so on, 60 in all.
    std::mt19937 random(7);
    std::string text = "-- A large area --\r\n";
    for (int i = 0; i < 60000; ++i) {
        text += 'F';
        text += std::to_string(random() % 10000000) + ".ZIP     File number " + std::to_string(i) +
                " with a description of some length\r\n";
        if (i % 1000 == 0) {
            text += " Section " + std::to_string(i / 1000) + "\r\n";
        }
    }
    return text;
}

pid_t startSort(const std::string& directory) {
    // exec turns the shell into the program named by $0, so the pid returned is the sorting
    // program itself and SIGKILL reaches it rather than only the shell.
    const std::string script = "cd '" + directory + "' && exec \"$0\" -sort >/dev/null 2>&1";
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), QUORBEL_BINARY_PATH, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return -1;
    }
    // posix_spawn failure is returned as -1, which the ASSERT_GT checks in the rounds catch.
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    // Returns the raw wait status, so 0 means the program exited normally with code 0.
    waitpid(pid, &status, 0);
    return status;
}

TEST(CrashSafety, KilledSaveLeavesTheOldOrTheNewList) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE GENERIC\nsysinfo areas.lst\n");
    tree.write("areas.lst", "AREACOUNT 1\nBIG files\n");
    const std::string original = bigUnsortedList();

    // The list as a finished save leaves it, and how long a save takes.
    tree.write("files/files.bbs", original);
    const auto started = std::chrono::steady_clock::now();
    // One uninterrupted run yields both the finished list and the time a whole save takes; every
    // later kill is drawn uniformly between 0 and that time.
    ASSERT_EQ(waitFor(startSort(tree.root())), 0);
    const auto fullRun = std::chrono::steady_clock::now() - started;
    const std::string sorted = tree.read("files/files.bbs");
    // The sorted list must differ from the original, otherwise old and new could not be told apart
    // in the rounds.
    ASSERT_NE(sorted, original);

    std::mt19937 random(2024);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(fullRun).count());
    int killedBeforeTheEnd = 0;
    for (int round = 0; round < 30; ++round) {
        tree.write("files/files.bbs", original);
        const pid_t pid = startSort(tree.root());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        const int status = waitFor(pid);
        // A program that had already finished is not signalled, so only kills that landed while it
        // ran are counted.
        killedBeforeTheEnd += WIFSIGNALED(status) ? 1 : 0;
        const std::string now = tree.read("files/files.bbs");
        ASSERT_TRUE(now == original || now == sorted)
            << "round " << round << ": " << now.size() << " bytes";
        const std::string backup = tree.read("files/files.bkp");
        // Beside the list, the backup may be absent, and then it reads empty; if present, it must
        // be one of the two whole versions.
        ASSERT_TRUE(backup.empty() || backup == original || backup == sorted)
            << "round " << round << ": the backup is whole or absent";
    }
    EXPECT_GT(killedBeforeTheEnd, 5) << "most kills should land while the program runs";

    // Whatever a killed save left behind, the next one goes through.
    tree.write("files/files.bbs", original);
    ASSERT_EQ(waitFor(startSort(tree.root())), 0);
    EXPECT_EQ(tree.read("files/files.bbs"), sorted);
}

// Many small areas, each saved with its backup: a kill at any moment leaves
// every list old or new, whole, and a new one always beside its backup.
TEST(CrashSafety, KilledSortOfManyAreasLeavesEachListOldOrNewWithItsBackup) {
    // Many small areas make a kill likely to fall between saves of different areas, which the
    // partly count checks.
    constexpr int kAreas = 200;
    testing::TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE GENERIC\nsysinfo areas.lst\n");
    std::string areas = "AREACOUNT " + std::to_string(kAreas) + "\n";
    std::vector<std::string> originals;
    for (int i = 0; i < kAreas; ++i) {
        areas += "A" + std::to_string(i) + " files/a" + std::to_string(i) + "\n";
        // Each list holds its three files in reverse order, so sorting changes every one of them.
        originals.push_back("Z" + std::to_string(i) + ".ZIP last\r\nM.ZIP middle\r\nA" +
                            std::to_string(i) + ".ZIP first\r\n");
    }
    tree.write("areas.lst", areas);
    const auto listOf = [](int i) { return "files/a" + std::to_string(i) + "/files.bbs"; };
    const auto backupOf = [](int i) { return "files/a" + std::to_string(i) + "/files.bkp"; };
    // Backups and lists are removed before the originals are written, so a backup left by an
    // earlier round cannot satisfy the checks.
    const auto reset = [&] {
        for (int i = 0; i < kAreas; ++i) {
            std::filesystem::remove(tree.path(backupOf(i)));
            std::filesystem::remove(tree.path(listOf(i)));
            tree.write(listOf(i), originals[static_cast<std::size_t>(i)]);
        }
    };

    reset();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(startSort(tree.root())), 0);
    const auto fullRun = std::chrono::steady_clock::now() - started;
    std::vector<std::string> sorted;
    for (int i = 0; i < kAreas; ++i) {
        sorted.push_back(tree.read(listOf(i)));
        ASSERT_NE(sorted.back(), originals[static_cast<std::size_t>(i)]);
    }

    std::mt19937 random(2026);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(fullRun).count());
    int partly = 0;
    for (int round = 0; round < 12; ++round) {
        reset();
        const pid_t pid = startSort(tree.root());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        waitFor(pid);
        int saved = 0;
        for (int i = 0; i < kAreas; ++i) {
            const auto area = static_cast<std::size_t>(i);
            const std::string list = tree.read(listOf(i));
            const bool exists = std::filesystem::exists(tree.path(backupOf(i)));
            const std::string backup = exists ? tree.read(backupOf(i)) : std::string();
            ASSERT_TRUE(list == originals[area] || list == sorted[area])
                << "round " << round << ", area " << i << ": " << list;
            // A list that has already been saved must have a backup beside it that holds the
            // original.
            if (list == sorted[area]) {
                ++saved;
                ASSERT_EQ(backup, originals[area]) << "round " << round << ", area " << i;
            } else {
                // An area not yet saved may have no backup, or one holding the original, but never
                // one holding the sorted list.
                ASSERT_TRUE(!exists || backup == originals[area])
                    << "round " << round << ", area " << i << ": " << backup;
            }
        }
        // A round counts when some but not all of the 200 areas were saved, meaning the kill
        // landed between areas.
        partly += saved > 0 && saved < kAreas ? 1 : 0;
    }
    EXPECT_GT(partly, 0) << "some kills should land in the middle of the run";
}

}  // namespace
}  // namespace quorbel
