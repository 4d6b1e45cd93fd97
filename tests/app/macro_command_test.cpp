// F2 to F9 on the main screen: the chosen entries go to the macro thread,
// one run per file with its path and its parts, the marks emptied.
#include "app/commands/command_dispatch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/commands/command_dispatch.hpp"
#include "app/shut_down.hpp"
#include "support/app_fixture.hpp"

namespace quorbel {
namespace {

struct MacroRun : testing::AppRun {
    MacroRun() {
        addArea("NEW", "", "new");
        makeMainScreen();
        // Each run appends its arguments, each followed by '|', and a line end.
        const std::string recorder = tree.write(
            "record.sh", "#!/bin/sh\n{ printf '%s|' \"$@\"; echo; } >> '" + runs() + "'\n");
        // The recorder needs its execute bit: without it no run could write a line and runs.txt
        // would never appear.
        std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
        // The command is the recorder's path followed by the argument "-q", so every recorded line
        // starts with the field "-q"; the Macro3 command runs this entry.
        app.config.macros[1] = recorder + " -q";  // Macro3
    }

    // runs.txt exists only once a macro has run, so the tests that expect nothing check that the
    // file is absent.
    std::string runs() const { return tree.path("runs.txt"); }
    filelist::FilePane& pane() { return activePane(); }
    // The runs happen on the macro thread, so each test waits here for the macro jobs before it
    // reads or checks runs.txt.
    void finish() { app.jobs.waitFor(ops::JobKind::kMacro, {}, 10); }
};

// The marks are given out of order as {2, 0, 1}, and the lines come back in that same order: TOOL,
// GAME, README. Each line holds "-q", the full path, the directory with its trailing slash, the
// base name and the extension with its dot. README has no extension, and its line ends after the
// base name: no empty field is passed, since an empty argument would still have printed "|".
TEST(MacroCommand, OneRunPerMarkedFileWithItsParts) {
    MacroRun run;
    run.tree.write("new/files.bbs", "GAME.ZIP  A game\nREADME    Read me\nTOOL.ARJ  A tool\n");
    run.showArea(0);
    run.pane().list.marks = {2, 0, 1};
    runCommand(run.app, Command::kMacro3);
    // The marks are emptied as soon as the command is dispatched, before any run finishes.
    EXPECT_TRUE(run.pane().list.marks.empty());
    run.finish();
    const std::string dir = run.tree.path("new") + "/";
    EXPECT_EQ(run.tree.read("runs.txt"), "-q|" + dir + "TOOL.ARJ|" + dir + "|TOOL|.ARJ|\n" + "-q|" +
                                             dir + "GAME.ZIP|" + dir + "|GAME|.ZIP|\n" + "-q|" +
                                             dir + "README|" + dir + "|README|\n");
}

// With no marks, only the cursor entry (offset 1, TOOL.ARJ) is run.
TEST(MacroCommand, CursorEntryWithoutMarks) {
    MacroRun run;
    run.tree.write("new/files.bbs", "GAME.ZIP  A game\nTOOL.ARJ  A tool\n");
    run.showArea(0);
    run.pane().cursorOffset = 1;
    runCommand(run.app, Command::kMacro3);
    run.finish();
    const std::string dir = run.tree.path("new") + "/";
    EXPECT_EQ(run.tree.read("runs.txt"), "-q|" + dir + "TOOL.ARJ|" + dir + "|TOOL|.ARJ|\n");
}

TEST(MacroCommand, AMacroRunsPastProgramTimeoutAndTheEndWaitsForIt) {
    MacroRun run;
    // Two seconds of work against a limit of one: a limit would end it
    // before it records anything.
    run.app.config.ProgramTimeout = 1;
    const std::string slow = run.tree.write(
        "slow.sh", "#!/bin/sh\nsleep 2\n{ printf '%s|' \"$@\"; echo; } >> '" + run.runs() + "'\n");
    std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
    // The command has no "-q" here, so the recorded line starts with the path.
    run.app.config.macros[1] = slow;
    run.tree.write("new/files.bbs", "GAME.ZIP  A game\n");
    run.showArea(0);
    runCommand(run.app, Command::kMacro3);
    // Shutting down returns true only after the two-second macro has finished, so it has recorded
    // its line and no macro job is left running.
    EXPECT_TRUE(shutDown(run.app));
    EXPECT_EQ(run.app.jobs.running(ops::JobKind::kMacro), 0) << "Alt-X waited for the macro";
    const std::string dir = run.tree.path("new") + "/";
    EXPECT_EQ(run.tree.read("runs.txt"), dir + "GAME.ZIP|" + dir + "|GAME|.ZIP|\n");
}

// Macro9 has no definition: one message appears, the marks stay as they were and nothing runs.
TEST(MacroCommand, UndefinedMacroSaysSoAndRunsNothing) {
    MacroRun run;
    run.tree.write("new/files.bbs", "GAME.ZIP  A game\n");
    run.showArea(0);
    run.pane().list.marks = {0};
    runCommand(run.app, Command::kMacro9);
    ASSERT_EQ(run.messages->messages.size(), 1u);
    EXPECT_EQ(run.messages->messages[0].lines,
              std::vector<std::string>{"You have not yet defined that macro"});
    EXPECT_EQ(run.pane().list.marks, std::vector<std::int32_t>{0});
    // The test waits for the macro jobs anyway, so a run started late would still have written
    // runs.txt before the check.
    run.finish();
    EXPECT_FALSE(std::filesystem::exists(run.runs()));
}

TEST(MacroCommand, EmptyListDoesNothingDefinedOrNot) {
    MacroRun run;
    run.tree.write("new/files.bbs", "");
    run.showArea(0);
    ASSERT_EQ(run.pane().list.count(), 0);
    // An empty list means no message, even for Macro9, which has no definition, and no run, even
    // for Macro3, which has one.
    for (const Command macro : {Command::kMacro2, Command::kMacro3, Command::kMacro9}) {
        runCommand(run.app, macro);
    }
    EXPECT_TRUE(run.messages->messages.empty());
    run.finish();
    EXPECT_FALSE(std::filesystem::exists(run.runs()));
}

}  // namespace
}  // namespace quorbel
