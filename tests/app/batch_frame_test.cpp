// The batch frame run as a sysop runs it: the real binary, from a directory
// holding quorbel.cfg, with no terminal on any of its streams.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/startup.hpp"
#include "support/binary_run.hpp"
#include "support/recording_sleeper.hpp"
#include "support/temp_tree.hpp"

namespace quorbel {
namespace {

// A minimal configuration. Each test writes its own areas.lst next to it.
const char* kGenericConfig = "BBS_TYPE GENERIC\nsysinfo areas.lst\n";

// Only -x is rejected; the other spellings are taken as sort, dupelist and allfiles options. Even
// with the failure, the output begins with the blank-line pair and the Sorting heading.
TEST(BatchFrame, OptionsByPrefixInOrderAndUnknownOnesReported) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", kGenericConfig);
    tree.write("areas.lst", "AREACOUNT 1\nONE one\n");
    tree.write("one/files.bbs", "A.ZIP a\n");
    const testing::BinaryRun run = testing::runQuorbelBinary(
        tree.root(), {"-x", "-SORT", "-sortall", "-Dupelist", "-allfilesX"});
    EXPECT_EQ(run.status, 1) << "an unknown option fails the run";
    EXPECT_EQ(run.errors, "I don't understand the command line option: -x\n");
    EXPECT_EQ(run.output.rfind("\n\nSorting\n", 0), 0u) << run.output;
}

TEST(BatchFrame, UnknownOptionPrintsItsLineOnStandardErrorAndABlankLinePair) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", kGenericConfig);
    tree.write("areas.lst", "AREACOUNT 1\nONE one\n");
    // A double-dash word other than --help and --version is an option like
    // any other.
    const testing::BinaryRun run =
        testing::runQuorbelBinary(tree.root(), {"-nothing", "--helpme", "--Version"});
    EXPECT_EQ(run.status, 1);
    // Each of the three unknown options writes two newlines to standard output, six in all.
    EXPECT_EQ(run.output, "\n\n\n\n\n\n");
    EXPECT_EQ(run.errors,
              "I don't understand the command line option: -nothing\n"
              "I don't understand the command line option: --helpme\n"
              "I don't understand the command line option: --Version\n");
}

// In an empty directory, --help and --version both answer with status 0 and nothing on standard
// error.
TEST(BatchFrame, HelpAndVersionAnswerWithoutAConfiguration) {
    testing::TempTree tree;
    const testing::BinaryRun help = testing::runQuorbelBinary(tree.root(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.errors, "");
    EXPECT_EQ(help.output.rfind("Usage: quorbel [OPTION]...\n", 0), 0u) << help.output;
    for (const char* line :
         {"\n  -adopt ", "\n  -file_id ", "\n  -allfiles ", "\n  -sort ", "\n  -dupelist ",
          "quorbel.cfg is read from the current directory", "\n  0 ", "\n  1 ", "\n  255 "}) {
        EXPECT_NE(help.output.find(line), std::string::npos) << "missing: " << line;
    }
    const testing::BinaryRun version = testing::runQuorbelBinary(tree.root(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.errors, "");
    const std::string prefix = "quorbel (Quorbel/2) ";
    ASSERT_EQ(version.output.rfind(prefix, 0), 0u) << version.output;
    const std::string number = version.output.substr(prefix.size());
    // For example, "1.2\n" passes: it is longer than 2 characters, and its first character that is
    // neither a digit nor a dot is the final newline at index size - 1.
    EXPECT_TRUE(number.size() > 2 && number.back() == '\n' &&
                number.find_first_not_of("0123456789.") == number.size() - 1 &&
                number.find('.') != std::string::npos)
        << "a version number and the line's end: " << version.output;
}

// The first of --version and --help answers and nothing else runs: files.bbs keeps its order and
// no quorbel.all is written.
TEST(BatchFrame, HelpAmongBatchOptionsRunsNothing) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", kGenericConfig);
    tree.write("areas.lst", "AREACOUNT 1\nONE one\n");
    tree.write("one/files.bbs", "B.ZIP b\nA.ZIP a\n");
    const testing::BinaryRun run =
        testing::runQuorbelBinary(tree.root(), {"-sort", "--version", "--help", "-allfiles"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("quorbel (Quorbel/2) ", 0), 0u) << "the first one answers";
    EXPECT_EQ(run.output.find("Sorting"), std::string::npos);
    EXPECT_EQ(tree.read("one/files.bbs"), "B.ZIP b\nA.ZIP a\n");
    EXPECT_FALSE(std::filesystem::exists(tree.root() + "/quorbel.all"));
}

TEST(BatchFrame, CleanRunEndsWithStatus0AndNothingOnStandardError) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", kGenericConfig);
    tree.write("areas.lst", "AREACOUNT 1\nONE one\n");
    tree.write("one/files.bbs", "B.ZIP b\nA.ZIP a\n");
    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-sort", "-allfiles"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Sorting also pads each name to 14 characters before the description.
    EXPECT_EQ(tree.read("one/files.bbs"), "A.ZIP         a\nB.ZIP         b\n");
}

TEST(BatchFrame, UnusableConfigurationIsSaidOnceOnStandardErrorWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(testing::TempTree&)> make;
        const char* message;
    };
    // A missing file, a FIFO and a directory each give status 255, nothing on standard output and
    // one reason on standard error. The directory case names the file as it was found, in
    // capitals.
    const Case cases[] = {
        {"missing", [](testing::TempTree&) {},
         "quorbel.cfg could not be found in the current directory.\n"},
        {"a FIFO",
         [](testing::TempTree& tree) {
             ASSERT_EQ(::mkfifo((tree.root() + "/quorbel.cfg").c_str(), 0600), 0);
         },
         "quorbel.cfg is not a regular file.\n"},
        {"a directory", [](testing::TempTree& tree) { tree.makeDirectory("QUORBEL.CFG"); },
         "QUORBEL.CFG is not a regular file.\n"},
    };
    for (const Case& c : cases) {
        testing::TempTree tree;
        c.make(tree);
        // The same answer is expected with a batch option and with none.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"-sort"}, std::vector<std::string>{}}) {
            const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), arguments);
            EXPECT_EQ(run.status, 255) << c.what;
            EXPECT_EQ(run.output, "") << c.what;
            EXPECT_EQ(run.errors, c.message) << c.what;
        }
    }
    // Root reads any file, so the reason for an unreadable one is checked
    // from its error number.
    EXPECT_EQ(configurationProblem("./quorbel.cfg", EACCES),
              "quorbel.cfg cannot be read: Permission denied");
}

TEST(BatchFrame, BrokenConfigurationIsReportedOnStandardErrorWithoutControls) {
    testing::TempTree tree;
    std::string config = kGenericConfig;
    for (int i = 1; i <= 30; ++i) {
        config += "junk\x1b[2J" + std::to_string(i) + "\n";
    }
    tree.write("quorbel.cfg", config);
    tree.write("areas.lst", "AREACOUNT 1\nONE one\n");
    tree.write("one/files.bbs", "A.ZIP a\n");
    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-sort"});
    EXPECT_EQ(run.output.find("Check"), std::string::npos) << run.output;
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Check configuration file, line 22\ntext: junk\u2190[2J20\n"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("Check configuration file: 10 more lines from line 23 on could "
                              "not be parsed.\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(tree.read("one/files.bbs"), "A.ZIP         a\n") << "the sort still ran";

    // The same file read for a batch run waits for nothing.
    testing::CurrentDirectory here(tree.root());
    std::ostringstream out, err;
    testing::RecordingSleeper sleeper;
    App app({out, err, sleeper});
    EXPECT_TRUE(readStartupConfiguration(app, true));
    EXPECT_TRUE(sleeper.waits.empty());
    EXPECT_EQ(out.str(), "");
    // The batch read must print the beginning of what the binary printed.
    EXPECT_EQ(err.str(), run.errors.substr(0, err.str().size()));

    // An interactive start pauses for three reports and for the count.
    std::ostringstream shownOut, shownErr;
    testing::RecordingSleeper watched;
    App interactive({shownOut, shownErr, watched});
    EXPECT_TRUE(readStartupConfiguration(interactive, false));
    EXPECT_EQ(watched.waits, (std::vector<int>{2000, 2000, 2000, 2000}));
    EXPECT_EQ(shownOut.str(), "");
    EXPECT_NE(shownErr.str().find("Check configuration file: 27 more lines from line 6 on"),
              std::string::npos)
        << shownErr.str();
}

// A Maximus configuration whose sysinfo file is missing ends the run with status 255.
TEST(BatchFrame, UnreadableAreaFileEndsWithStatus255) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "BBS_TYPE Maximus\nsysinfo missing.dat\n");
    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-sort"});
    EXPECT_EQ(run.status, 255);
}

// With no TempDir in quorbel.cfg, the temp directory comes from TMP. Other settings, such as Size,
// are still read.
TEST(StartupConfiguration, TempDirFallsBackToTmp) {
    testing::TempTree tree;
    tree.write("quorbel.cfg", "Size yes\n");
    testing::CurrentDirectory here(tree.root());
    std::ostringstream out, err;
    testing::RecordingSleeper sleeper;
    // TMP is saved so it can be put back, since setenv changes the environment for every later
    // test in the process.
    const char* saved = std::getenv("TMP");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("TMP", tree.root().c_str(), 1);
    App app({out, err, sleeper});
    EXPECT_TRUE(readStartupConfiguration(app, false));
    EXPECT_EQ(app.config.TempDir, tree.root());
    EXPECT_TRUE(app.config.Size);
    if (saved != nullptr) {
        ::setenv("TMP", previous.c_str(), 1);
    } else {
        ::unsetenv("TMP");
    }
}

}  // namespace
}  // namespace quorbel
