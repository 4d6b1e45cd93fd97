// The file-base step at the end of a run: after the batch options, run as a
// sysop runs them, the processor is started for the areas the options rewrote
// and goes on after the program has ended; after Alt-X, runfbp.cmd names
// the area saved.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/app.hpp"
#include "app/startup.hpp"
#include "support/app_fixture.hpp"
#include "support/binary_run.hpp"

namespace quorbel {
namespace {

// One Lora area record: title, area number, download directory.
std::string loraRecord(std::uint16_t number, std::string_view title, std::string_view directory) {
    std::string record(640, '\0');
    record.replace(0, title.size(), title);
    record[70] = static_cast<char>(number & 0xff);
    record[71] = static_cast<char>(number >> 8);
    record.replace(112, directory.size(), directory);
    return record;
}

bool appears(const std::string& path) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

TEST(FileBaseBatch, ProcessorOutlivesTheProgramAndGetsTheRewrittenAreas) {
    testing::TempTree tree;
    // The processor waits for "go", which the test makes only once the
    // program has ended, then writes its arguments.
    const std::string processor = tree.write(
        "fbp.sh",
        "#!/bin/sh\ni=0\nwhile [ ! -e go ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
        "[ -e go ] && printf '%s\\n' \"$@\" > out.part && mv out.part out\n");
    std::filesystem::permissions(processor, std::filesystem::perms::owner_all);
    tree.write("quorbel.cfg", "BBS_TYPE Lora\nsysinfo areas.dat\nBBSdir " + tree.root() + "\nFBP " +
                                  processor + " files.idx\n");
    tree.write("areas.dat", loraRecord(4, "Four", "four") + loraRecord(5, "Five", "five") +
                                loraRecord(6, "Six", "six"));
    tree.write("four/files.bbs", "A.ZIP a\nB.ZIP b\n");
    tree.write("five/files.bbs", "B.ZIP b\nA.ZIP a\n");
    tree.write("six/files.bbs", "C.ZIP c\n");

    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-sort"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(tree.path("out")));
    tree.write("go", "");
    ASSERT_TRUE(appears(tree.path("out")));
    EXPECT_EQ(tree.read("out"), "files.idx\narea\n4\n5\n6\n");
}

TEST(FileBaseStep, AltXAfterASaveWritesTheScriptForThatArea) {
    testing::AppRun run(testing::kScreenAlone);
    run.tree.write("quorbel.cfg",
                   "BBS_TYPE Lora\r\nsysinfo areas.dat\r\nBBSdir C:\\LORA\r\n"
                   "FBP C:\\LORA\\LFILES.EXE FILES.IDX\r\nAutoFB no\r\n"
                   "DriveMap C: " +
                       run.tree.root() + "\r\n");
    run.tree.write("areas.dat", loraRecord(4, "Four", "four") + loraRecord(5, "Five", "five"));
    run.tree.write("LORA/four/files.bbs", "A.ZIP a\r\n");
    run.tree.write("LORA/five/files.bbs", "B.ZIP b\r\n");
    testing::CurrentDirectory here(run.tree.root());
    run.screen->pushKeys({'S'});
    run.screen->pushExtended(0x2D);  // Alt-X
    EXPECT_EQ(runQuorbel(run.app, {}), 0);
    EXPECT_EQ(run.tree.read("runfbp.cmd"),
              "C:\r\ncd \\LORA\r\nC:\\LORA\\LFILES.EXE FILES.IDX area 4 ");
}

}  // namespace
}  // namespace quorbel
