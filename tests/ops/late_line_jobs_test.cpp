// Carrying late lines beside the program: a save returns at once while a
// BBS still holds the old list open, what it writes there reaches the list
// in the background, and a writer that outlasts the wait is reported.
#include "ops/programs/late_line_jobs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "filelist/area_fixture.hpp"
#include "filelist/list_edits.hpp"

// Gives posix_spawn the current environment for the child shell.
extern char** environ;

namespace quorbel::ops {
namespace {

// A BBS that opens the list, says so in `opened`, and then runs `rest`.
pid_t holdList(const testing::AreaFixture& area, const std::string& rest) {
    // The shell opens files.bbs for append on descriptor 3, creates `opened`, and then runs
    // `rest`, so later writes to descriptor 3 go to whatever file was open at that moment.
    const std::string script =
        "cd '" + area.tree.root() + "' && exec 3>>files/files.bbs && : >opened && " + rest;
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return -1;
    }
    // The caller does not return until the shell holds the list open, so the following save always
    // meets a list that is still held. There is no timeout.
    while (!std::filesystem::exists(area.tree.path("opened"))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pid;
}

// Reads the area, puts NEW.ZIP first and saves, routing lines written late to the old file to
// `lateLines`; the save must still report kYes.
void changeAndSave(testing::AreaFixture& area, LateLineJobs& lateLines) {
    area.read();
    filelist::insertEntry(area.list, 0, "NEW.ZIP", area.areas, area.config, area.messages);
    ASSERT_EQ(filelist::saveFileList(area.list, area.areas, area.config, area.messages,
                                     filelist::handingLateLinesTo(&lateLines)),
              filelist::ListSaved::kYes);
}

TEST(LateLineJobs, SaveReturnsAtOnceAndTheLinesFollowInTheBackground) {
    testing::AreaFixture area;
    area.writeList("A.ZIP a\r\n");
    BackgroundJobs jobs;
    // The wait allowed for the writer is 60000 ms, far longer than the test needs, so nothing is
    // reported.
    LateLineJobs lateLines(jobs, area.messages, 60'000);
    // The writer holds the old list until the test creates `go`, then appends one upload line to
    // it through descriptor 3.
    const pid_t writer =
        holdList(area, "while [ ! -e go ]; do sleep 0.02; done; printf 'UP.ZIP upload\\r\\n' >&3");
    ASSERT_GT(writer, 0);
    changeAndSave(area, lateLines);
    // The save has already replaced the list, but one background job is still watching the file
    // the writer holds.
    EXPECT_EQ(lateLines.running(), 1) << "the BBS still holds the old list";
    EXPECT_EQ(area.listBytes(), "NEW.ZIP       \r\nA.ZIP         a\r\n");
    area.tree.write("go", "");
    lateLines.waitAll();
    int status = 0;
    waitpid(writer, &status, 0);
    // The line written to the replaced file ends up after the saved entries in the new list.
    EXPECT_EQ(area.listBytes(), "NEW.ZIP       \r\nA.ZIP         a\r\nUP.ZIP upload\r\n");
    EXPECT_TRUE(area.messages.messages.empty());
}

TEST(LateLineJobs, WriterThatOutlastsTheWaitIsReported) {
    testing::AreaFixture area;
    area.writeList("A.ZIP a\r\n");
    BackgroundJobs jobs;
    // A 300 ms wait makes the writer below outlast it.
    LateLineJobs lateLines(jobs, area.messages, 300);
    // exec replaces the shell with sleep, so the holding process is named sleep and keeps
    // descriptor 3 open for 600 seconds.
    const pid_t writer = holdList(area, "exec sleep 600");
    ASSERT_GT(writer, 0);
    changeAndSave(area, lateLines);
    lateLines.waitAll();
    ASSERT_EQ(area.messages.messages.size(), 1u);
    const std::vector<std::string>& lines = area.messages.messages[0].lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "A program still writes to the replaced files.bbs after 300 milliseconds");
    // The third line of the report must name the writer by its pid and process name.
    EXPECT_NE(lines[2].find(std::to_string(writer) + " (sleep)"), std::string::npos) << lines[2];
    // The sleeping writer is killed and reaped so the test leaves no process running.
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
}

}  // namespace
}  // namespace quorbel::ops
