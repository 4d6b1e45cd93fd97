/*
 * Checks runFileBaseProcessor, which hands the areas whose lists were written, in table order, to
 * the configured file base program. With AutoFB off it writes a runfbp.cmd script into the given
 * directory. With AutoFB on it starts the program itself, in BBSdir, and writes no script. Maximus
 * and Lora have their own argument layouts, and other BBS types or a blank program name produce
 * nothing. The script uses DOS form (drive line, cd, CR LF) for drive paths and quoted POSIX shell
 * form otherwise. Failures arrive as one two-line message on the recording message sink.
 */
#include "ops/programs/file_base_step.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/argv_record.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::ops {
namespace {

using testing::recordedArguments;

// Areas named by their number; the listed ones had their lists written.
AreaTable areasWritten(int count, std::initializer_list<int> written) {
    // Each area's name is its own index, so the expected "3 7" in the scripts is both the names
    // and the positions of the written areas.
    AreaTable areas(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        areas[static_cast<std::size_t>(i)].areaName = std::to_string(i);
    }
    for (const int i : written) {
        areas[static_cast<std::size_t>(i)].listWritten = true;
    }
    return areas;
}

// AutoFB is false here, so every run built on this config writes the script rather than starting
// the program.
AppConfig scriptConfig(BbsType type, std::string fbp, std::string bbsDir) {
    AppConfig config;
    config.BBS_TYPE = type;
    config.FBP = std::move(fbp);
    config.BBSdir = std::move(bbsDir);
    config.sysinfo = "S";
    config.AutoFB = false;
    return config;
}

// One script expectation: the BBS type, the processor command line, the BBS directory, the sysinfo
// argument and the exact script bytes.
struct ScriptCase {
    const char* what;
    BbsType type;
    const char* fbp;
    const char* bbsDir;
    const char* sysinfo;
    std::string script;
};

// The expected scripts show the two layouts: Maximus gives program, sysinfo, areas; Lora gives
// program, index word, "area", areas. In drive form, Maximus runs only the file name after cd,
// while Lora keeps the full path and collapses the double blank.
TEST(FileBaseScript, WrittenForTheChangedAreasInTableOrder) {
    const ScriptCase cases[] = {
        {"Maximus on a drive", BbsType::kMaximus, "D:\\MAX\\FB.EXE", "D:\\MAX", "S",
         "D:\r\ncd \\MAX\r\nFB.EXE S 3 7 "},
        {"Lora on a drive", BbsType::kLora, "C:\\LORA\\LFILES.EXE  FILES.IDX", "C:\\LORA", "S",
         "C:\r\ncd \\LORA\r\nC:\\LORA\\LFILES.EXE FILES.IDX area 3 7 "},
        {"Maximus, POSIX", BbsType::kMaximus, "/opt/max/bin/fb", "/srv/bbs", "/srv/bbs/it's.prm",
         "cd '/srv/bbs' || exit 1\n'/opt/max/bin/fb' '/srv/bbs/it'\\''s.prm' '3' '7'\n"},
        {"Lora, POSIX, program in PATH", BbsType::kLora, "lfiles files.idx", "/srv/lora", "S",
         "cd '/srv/lora' || exit 1\n'lfiles' 'files.idx' 'area' '3' '7'\n"},
        {"no BBSdir: no cd line", BbsType::kLora, "lfiles files.idx", "", "S",
         "'lfiles' 'files.idx' 'area' '3' '7'\n"},
    };
    // Each case starts from a fresh tree that already holds an older script, so equality proves
    // the file is replaced, not appended to.
    for (const ScriptCase& c : cases) {
        testing::TempTree tree;
        tree.write("runfbp.cmd", "an older script that is replaced");
        AppConfig config = scriptConfig(c.type, c.fbp, c.bbsDir);
        // The POSIX Maximus case sets a path with an apostrophe, which must come out as '\''
        // inside single quotes.
        config.sysinfo = c.sysinfo;
        testing::RecordingMessages messages;
        runFileBaseProcessor(config, areasWritten(9, {3, 7}), messages, tree.root());
        EXPECT_EQ(tree.read("runfbp.cmd"), c.script) << c.what;
        EXPECT_TRUE(messages.messages.empty()) << c.what;
    }
}

// With no written areas, the script is still opened and truncated to empty rather than left
// holding old commands.
TEST(FileBaseScript, NoChangedAreaLeavesAnEmptyScript) {
    testing::TempTree tree;
    tree.write("runfbp.cmd", "cd /x\nold command\n");
    testing::RecordingMessages messages;
    runFileBaseProcessor(scriptConfig(BbsType::kMaximus, "D:\\MAX\\FB.EXE", "D:\\MAX"),
                         areasWritten(4, {}), messages, tree.root());
    EXPECT_EQ(tree.read("runfbp.cmd"), "");
}

// A Lora command line without the index word is refused with a message, and the earlier script
// stays byte for byte.
TEST(FileBaseScript, LoraWithoutIndexWordSaysSoAndWritesNothing) {
    testing::TempTree tree;
    tree.write("runfbp.cmd", "kept");
    testing::RecordingMessages messages;
    runFileBaseProcessor(scriptConfig(BbsType::kLora, "C:\\LORA\\LFILES.EXE", "C:\\LORA"),
                         areasWritten(4, {1}), messages, tree.root());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].lines,
              (std::vector<std::string>{"you must define a *.idx file",
                                        "on which to run the file manager"}));
    EXPECT_EQ(tree.read("runfbp.cmd"), "kept");
}

// Sbbs and Generic types, and a processor name of only blanks, neither create the script nor
// report anything.
TEST(FileBaseScript, OtherTypesAndNoProcessorWriteNothing) {
    for (const auto& [type, fbp] :
         {std::pair{BbsType::kSbbs, "fb"}, std::pair{BbsType::kGeneric, "fb"},
          std::pair{BbsType::kMaximus, "  "}}) {
        testing::TempTree tree;
        testing::RecordingMessages messages;
        runFileBaseProcessor(scriptConfig(type, fbp, "/srv/bbs"), areasWritten(2, {0, 1}), messages,
                             tree.root());
        EXPECT_FALSE(std::filesystem::exists(tree.path("runfbp.cmd")));
        EXPECT_TRUE(messages.messages.empty());
    }
}

// The target directory does not exist, so opening the script fails and the two-line notice is the
// only result.
TEST(FileBaseScript, ScriptThatCannotBeMadeIsReported) {
    testing::TempTree tree;
    testing::RecordingMessages messages;
    runFileBaseProcessor(scriptConfig(BbsType::kMaximus, "D:\\MAX\\FB.EXE", "D:\\MAX"),
                         areasWritten(2, {1}), messages, tree.path("no/such/dir"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].lines,
              (std::vector<std::string>{"could not open the file runfbp.cmd for writing",
                                        "this file will not be created..."}));
}

// Waits (boundedly) for a file a detached program writes.
bool appears(const std::string& path) {
    // At most 1000 rounds of 10 ms, so a program that never writes gives up after about ten
    // seconds.
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

// Two runs with AutoFB on: the first has no written areas and must start nothing in `unchanged`;
// the second must start the program in `changed`.
TEST(FileBaseProcessor, StartedInBbsDirWithTheChangedAreasOnly) {
    testing::TempTree tree;
    const std::string unchanged = tree.makeDirectory("unchanged");
    const std::string changed = tree.makeDirectory("changed");
    AppConfig config;
    config.BBS_TYPE = BbsType::kLora;
    config.FBP = std::string(QUORBEL_ARGV_WRITER) + " files.idx";
    config.AutoFB = true;
    testing::RecordingMessages messages;

    config.BBSdir = unchanged;
    runFileBaseProcessor(config, areasWritten(3, {}), messages, tree.root());
    config.BBSdir = changed;
    AreaTable areas = areasWritten(3, {0, 2});
    // An area name full of shell syntax must reach the program as one literal argument, not be run
    // by a shell.
    areas[2].areaName = "$(touch pwned) 'x'";
    runFileBaseProcessor(config, areas, messages, tree.root());

    // The program is started detached, so its output file is polled for instead of being read at
    // once.
    ASSERT_TRUE(appears(changed + "/argv.out"));
    EXPECT_EQ(recordedArguments(tree.read("changed/argv.out")),
              (std::vector<std::string>{changed, "files.idx", "area", "0", "$(touch pwned) 'x'"}));
    EXPECT_FALSE(std::filesystem::exists(unchanged + "/argv.out"));
    // Starting the program directly leaves no runfbp.cmd behind.
    EXPECT_FALSE(std::filesystem::exists(tree.path("runfbp.cmd")));
    EXPECT_TRUE(messages.messages.empty());
}

// The program path does not exist, so starting fails and the message's second line names the
// command that was tried.
TEST(FileBaseProcessor, ProgramThatCannotStartIsReported) {
    testing::TempTree tree;
    AppConfig config;
    config.BBS_TYPE = BbsType::kMaximus;
    config.FBP = tree.path("missing-fb");
    config.BBSdir = tree.root();
    testing::RecordingMessages messages;
    runFileBaseProcessor(config, areasWritten(1, {0}), messages, tree.root());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].lines.at(1), config.FBP);
}

}  // namespace
}  // namespace quorbel::ops
