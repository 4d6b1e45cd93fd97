/*
 * Tests how an outside program's command line is built and run. A template string is split on
 * blanks into words, and the appended arguments follow as separate words that are never parsed
 * again, even when the template itself goes through the shell. A directory's files are expanded
 * into arguments the way a shell glob would expand them. The runs use the helper named by
 * QUORBEL_ARGV_WRITER, which records its arguments in argv.out, and the real zip and unzip tools.
 */
#include "ops/programs/outside_program.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/argv_record.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::ops {
namespace {

using testing::recordedArguments;

// Blanks only separate words. An empty or all-blank template gives no words at all.
TEST(SplitTemplate, RunsOfBlanksGiveNoEmptyWords) {
    EXPECT_EQ(splitTemplate("  unzip   -o  -C -qq "),
              (std::vector<std::string>{"unzip", "-o", "-C", "-qq"}));
    EXPECT_TRUE(splitTemplate("").empty());
    EXPECT_TRUE(splitTemplate("    ").empty());
}

// Blanks inside a path stay; only the blanks after its end go.
TEST(WithoutFillBlanks, DropsOnlyTheTrailingBlanks) {
    EXPECT_EQ(withoutFillBlanks("FOO.ZIP     "), "FOO.ZIP");
    EXPECT_EQ(withoutFillBlanks("/srv/my files/A.ZIP  "), "/srv/my files/A.ZIP");
    EXPECT_EQ(withoutFillBlanks("    "), "");
}

// Names are sorted by byte, so "-rf" comes before "A.TXT", and "A.TXT" before "b.txt". Dot files
// are left out. In the relative form a name starting with '-' gets "./", so a program cannot take
// it as an option. An empty directory gives a literal "*", as a shell glob with no match does.
TEST(EveryFileArgument, ExpandsLikeAShellGlob) {
    testing::TempTree tree;
    tree.write("dir/b.txt", "");
    tree.write("dir/A.TXT", "");
    tree.write("dir/.hidden", "");
    tree.write("dir/-rf", "");
    EXPECT_EQ(everyFileArgument(tree.path("dir"), false),
              (std::vector<std::string>{"./-rf", "A.TXT", "b.txt"}));
    EXPECT_EQ(everyFileArgument(tree.path("dir"), true),
              (std::vector<std::string>{tree.path("dir/-rf"), tree.path("dir/A.TXT"),
                                        tree.path("dir/b.txt")}));
    tree.makeDirectory("empty");
    EXPECT_EQ(everyFileArgument(tree.path("empty"), false), std::vector<std::string>{"*"});
    EXPECT_EQ(everyFileArgument(tree.path("empty"), true),
              std::vector<std::string>{tree.path("empty/*")});
}

// "my file.zip" arrives as one word and "$(id)" arrives unexpanded, because no shell runs here.
TEST(RunOutsideProgram, TemplateWordsThenAppendedArguments) {
    testing::TempTree tree;
    RunOptions options;
    options.workingDirectory = tree.root();
    const auto result = runOutsideProgram(std::string(QUORBEL_ARGV_WRITER) + "  -x   -y",
                                          {"my file.zip", "$(id)"}, options);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(recordedArguments(tree.read("argv.out")),
              (std::vector<std::string>{tree.root(), "-x", "-y", "my file.zip", "$(id)"}));
}

TEST(RunOutsideProgram, EmptyTemplateIsNoProgram) {
    const auto result = runOutsideProgram("   ", {"x"}, RunOptions{});
    EXPECT_FALSE(result.started);
    // An empty template is reported as not started, with kCannotStart as its exit code.
    EXPECT_EQ(result.exitCode, platform::kCannotStart);
}

TEST(RunOutsideProgram, ThroughTheShellAppendedArgumentsAreOnlyData) {
    testing::TempTree tree;
    RunOptions options;
    options.workingDirectory = tree.root();
    options.throughShell = true;
    // The template may use the shell; what is appended never runs.
    const auto result =
        runOutsideProgram(std::string("echo start >log; ") + QUORBEL_ARGV_WRITER + " -v",
                          {"; touch pwned", "`touch pwned2`", "a'b"}, options);
    EXPECT_TRUE(result.succeeded());
    // The log file shows that the shell ran the template's own redirection.
    EXPECT_EQ(tree.read("log"), "start\n");
    EXPECT_EQ(
        recordedArguments(tree.read("argv.out")),
        (std::vector<std::string>{tree.root(), "-v", "; touch pwned", "`touch pwned2`", "a'b"}));
    EXPECT_FALSE(std::filesystem::exists(tree.path("pwned")));
    EXPECT_FALSE(std::filesystem::exists(tree.path("pwned2")));
}

TEST(ReadOutsideProgramOutput, ReadsTheListingThroughAPipe) {
    testing::TempTree tree;
    tree.write("a.txt", "hello");
    // The blank in the archive's name checks that the path stays a single argument through the
    // pipe.
    const std::string archive = tree.path("a b.zip");
    RunOptions options;
    options.workingDirectory = tree.root();
    ASSERT_TRUE(
        runOutsideProgram("zip -q -j -X", {archive, tree.path("a.txt")}, options).succeeded());
    std::string output;
    const auto result = readOutsideProgramOutput("unzip -l", {archive}, options, output);
    EXPECT_TRUE(result.succeeded());
    EXPECT_NE(output.find("a.txt"), std::string::npos) << output;
}

// Hostile names go through zip and back out through unzip. The archive path comes first, then the
// members.
TEST(RunOutsideProgram, HostileNamesReachARealArchiverAsNames) {
    testing::TempTree tree;
    const std::vector<std::string> names = {"two words.txt", "it's.txt", "$(touch pwned).txt",
                                            "a;b.txt",       "-rf",      ".hidden.txt"};
    for (const std::string& name : names) {
        tree.write("in/" + name, name);
    }
    RunOptions options;
    options.workingDirectory = tree.path("in");
    // ".hidden.txt" is left out of the expansion, so it is added by hand. "-rf" comes back as
    // "./-rf", so zip reads it as a file.
    std::vector<std::string> members = everyFileArgument(tree.path("in"), false);
    members.push_back(".hidden.txt");
    std::vector<std::string> appended{tree.path("out.zip")};
    appended.insert(appended.end(), members.begin(), members.end());
    ASSERT_TRUE(runOutsideProgram("zip -q -X", appended, options).succeeded());

    tree.makeDirectory("out");
    options.workingDirectory = tree.path("out");
    ASSERT_TRUE(runOutsideProgram("unzip -o -qq", {tree.path("out.zip")}, options).succeeded());
    // Each file was written with its own name as its content. Reading it back under that name
    // proves that name and data both arrived unchanged.
    for (const std::string& name : names) {
        EXPECT_EQ(tree.read("out/" + name), name) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(tree.path("in/pwned")));
    EXPECT_FALSE(std::filesystem::exists(tree.path("out/pwned")));
}

}  // namespace
}  // namespace quorbel::ops
