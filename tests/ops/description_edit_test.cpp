// Editing descriptions: the external editor (a small script that rewrites
// the file stands in for it), the text it gives back, the in-place editor's
// refusal of a text it cannot hold, and Alt-E on a selection.
#include "ops/entries/description_edit.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "ops/programs/editor_choice.hpp"
#include "support/operations_fixture.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ops {
namespace {

namespace keys = ui::keys;

// The editor variables and PATH as a case sets them, and back as they were
// when it ends.
class EditorEnvironment {
  public:
    // Each variable's previous value is saved by set() before it is changed; a null value unsets
    // the variable.
    EditorEnvironment(const char* visual, const char* editor, const std::string& path) {
        set("VISUAL", visual);
        set("EDITOR", editor);
        set("PATH", path.c_str());
    }
    // Returns the current PATH, or a minimal default when PATH is unset, so a case can put its own
    // directory in front of it.
    static std::string path() {
        const char* value = std::getenv("PATH");
        return value ? value : "/usr/bin:/bin";
    }
    // Puts each saved variable back: a variable that had a value gets it again, and one that was
    // absent is unset.
    ~EditorEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    // Copying is deleted so that only one object restores the variables.
    EditorEnvironment(const EditorEnvironment&) = delete;
    EditorEnvironment& operator=(const EditorEnvironment&) = delete;

  private:
    void set(const char* name, const char* value) {
        const char* before = std::getenv(name);
        // The earlier value is recorded before setenv or unsetenv replaces it; std::nullopt marks
        // a variable that was not set at all.
        saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // The names are the string literals passed by the constructor, so the stored pointers stay
    // valid.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A fixture with one area, "FILES", kept in the tree's "files" directory, and a temporary
// directory inside the tree.
struct EditRun : testing::OperationsFixture<> {
    EditRun() {
        addArea("FILES", "files");
        config.TempDir = tree.makeDirectory("tmp");
    }

    // An editor that writes `bytes` over the file it is given.
    void editorWriting(const std::string& bytes) {
        // The script copies the prepared "answer" file over its first argument, the file it is
        // given to edit. It is then made executable and named as externaledit.
        tree.write("answer", bytes);
        const std::string script =
            tree.write("editor.sh", "#!/bin/sh\ncat '" + tree.path("answer") + "' > \"$1\"\n");
        ::chmod(script.c_str(), 0755);
        config.externaledit = script;
    }

    // Writes files.bbs for the area and reads it into the pane's list, replacing whatever the pane
    // held.
    void readList(const std::string& bbs) {
        tree.write("files/files.bbs", bbs);
        filelist::readFileList(pane.list, 0, true, areas, config, messages);
    }

    filelist::FilePane pane;
};

// With marker 0, each line end, LF or CRLF, becomes one space: "abc\ndef\n" gives "abc def ", and
// text without a line end stays as it is. With marker '+', lines are kept: the final line end is
// dropped, a line without the " +" start gets " + " in front ("third" becomes " + third"), and an
// empty last line becomes " + ".
TEST(EditorText, LinesAreJoinedOrKeptAsDescriptionLines) {
    struct Case {
        std::string bytes;
        char marker;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {"abc\ndef\n", 0, "abc def "},
             {"abc\r\ndef\r\n", 0, "abc def "},
             {"abc", 0, "abc"},
             {"first\n +second\n", '+', "first\n +second"},
             {"first\r\n +second\r\nthird\r\n", '+', "first\n +second\n + third"},
             {"first\n\n", '+', "first\n + "},
         }) {
        EXPECT_EQ(descriptionFromEditor(c.bytes, c.marker), c.text) << c.bytes;
    }
}

TEST(EditorText, ACommentKeepsTheBlankOrDashThatMakesItOne) {
    // A comment entry's text begins with a blank. A new text is given a leading blank unless it
    // already begins with one or with a dash, while a file entry's text is taken as written.
    const filelist::FileEntry comment = filelist::makeCommentEntry(" old", 0);
    EXPECT_EQ(keptDescription(comment, "new text"), " new text");
    EXPECT_EQ(keptDescription(comment, "-- new --"), "-- new --");
    EXPECT_EQ(keptDescription(comment, "  indented"), "  indented");
    filelist::FileEntry file;
    file.status = filelist::kPresent;
    EXPECT_EQ(keptDescription(file, "new text"), "new text");
}

TEST(ExternalEditor, TheRewrittenFileBecomesTheDescription) {
    EditRun run;
    run.editorWriting("abc\ndef\n");
    run.readList("A.ZIP old text\r\n");
    OperationContext context = run.context;
    editMarked(context, run.pane);
    EXPECT_EQ(run.pane.list.entries[0].description, "abc def ");
    EXPECT_TRUE(run.pane.list.changed);
    // One suspend and one resume show that the screen was handed to the editor and taken back
    // once.
    EXPECT_EQ(run.screen.suspendCount(), 1);
    EXPECT_EQ(run.screen.resumeCount(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(run.tree.path("tmp"))) << "the temporary file is gone";
}

// The editor writes back the same text, so the list is not marked changed and no message is shown.
TEST(ExternalEditor, AnUnchangedFileChangesNothing) {
    EditRun run;
    run.editorWriting("old text");
    run.readList("A.ZIP old text\r\n");
    OperationContext context = run.context;
    editMarked(context, run.pane);
    EXPECT_EQ(run.pane.list.entries[0].description, "old text");
    EXPECT_FALSE(run.pane.list.changed);
    EXPECT_TRUE(run.messages.messages.empty());
}

// Each case's script first copies the file it is given to "given", so the test can see the bytes
// handed to the editor, and rewrites the file only when the case has an answer. The list counts as
// changed exactly when there was an answer.
TEST(ExternalEditor, TheEditorsFileIsInTheCharset) {
    struct Case {
        const char* what;
        text::Encoding charset;
        std::string description;            // in files.bbs
        std::optional<std::string> answer;  // the editor's rewrite, or none
        std::string given;
        std::string result;
    };
    const std::string e = "\xC3\xA9";  // "é" in UTF-8
    const std::vector<Case> cases = {
        {"UTF-8: a code page 437 line is given as UTF-8, and left alone stays as it is",
         text::Encoding::kUtf8, "Caf\x82", std::nullopt, "Caf" + e, "Caf\x82"},
        {"UTF-8: what comes back is UTF-8", text::Encoding::kUtf8, "Caf\x82", "Caf" + e + " ok",
         "Caf" + e, "Caf" + e + " ok"},
        {"CP437: a UTF-8 answer becomes code page 437", text::Encoding::kCp437, "old", "Caf" + e,
         "old", "Caf\x82"},
        {"CP437: what the code page lacks stays UTF-8", text::Encoding::kCp437, "old",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         "old",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA"},
    };
    for (const Case& c : cases) {
        EditRun run;
        run.config.Charset = c.charset;
        const std::string copy = run.tree.path("given");
        std::string body = "#!/bin/sh\ncp \"$1\" '" + copy + "'\n";
        // Without this rewrite the file comes back unchanged, which must leave the original bytes
        // in place even though they were converted for the editor.
        if (c.answer) {
            run.tree.write("answer", *c.answer);
            body += "cat '" + run.tree.path("answer") + "' > \"$1\"\n";
        }
        const std::string script = run.tree.write("editor.sh", body);
        ::chmod(script.c_str(), 0755);
        run.config.externaledit = script;
        run.readList("A.ZIP " + c.description + "\r\n");
        OperationContext context = run.context;
        editMarked(context, run.pane);
        EXPECT_EQ(run.tree.read("given"), c.given) << c.what;
        EXPECT_EQ(run.pane.list.entries[0].description, c.result) << c.what;
        EXPECT_EQ(run.pane.list.changed, c.answer.has_value()) << c.what;
    }
}

// With '+' as the extended marker, the editor's three lines stay three lines of A's description in
// files.bbs. The untouched "third" gains the " + " start, and B's line is left as it was.
TEST(ExternalEditor, ExtendedLinesStayLinesOfTheDescription) {
    EditRun run;
    run.config.ExtendedDesc = '+';
    run.editorWriting("first\r\n +second\r\nthird\r\n");
    run.readList("A.ZIP old\r\nB.ZIP next\r\n");
    OperationContext context = run.context;
    editMarked(context, run.pane);
    // The save's result is discarded; the test judges the save only by the file it writes.
    static_cast<void>(filelist::saveFileList(run.pane.list, run.areas, run.config, run.messages));
    EXPECT_EQ(run.tree.read("files/files.bbs"),
              "A.ZIP         first\r\n +second\r\n + third\r\nB.ZIP         next\r\n");
}

// externaledit is tried first, then VISUAL, then EDITOR, then sensible-editor. Empty or blank-only
// values count as unset, so "  " falls through to the next source. When the last field is false
// and nothing else is set, no editor is chosen and the result is an empty string.
TEST(EditorChoice, ExternaleditThenVisualThenEditorThenSensibleEditor) {
    struct Case {
        EditorSources sources;
        std::string editor;
    };
    const std::vector<Case> cases = {
        {{"joe", "vi", "nano", true}, "joe"},
        {{"", "emacs -nw", "nano", true}, "emacs -nw"},
        {{"", std::nullopt, "nano", true}, "nano"},
        {{"", "  ", "nano", true}, "nano"},
        {{"", "", "", true}, "sensible-editor"},
        {{"  ", std::nullopt, std::nullopt, true}, "sensible-editor"},
        {{"", std::nullopt, std::nullopt, false}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseEditor(c.sources), c.editor) << c.editor;
    }
}

TEST(ExternalEditor, WithoutExternaleditTheEnvironmentsEditorIsUsed) {
    EditRun run;
    run.config.ExtendedDesc = '+';
    run.editorWriting("from the sysop's editor\n");
    const std::string script = run.config.externaledit;
    // externaledit is cleared so that the choice falls to the environment.
    run.config.externaledit.clear();
    struct Case {
        const char* visual;
        const char* editor;
    };
    // First VISUAL names the script and must win over EDITOR, which names a program that fails.
    // Then VISUAL is unset and EDITOR names the script. Each iteration's EditorEnvironment
    // restores the variables when the iteration ends.
    for (const Case& c : {Case{script.c_str(), "false"}, Case{nullptr, script.c_str()}}) {
        const EditorEnvironment environment(c.visual, c.editor, EditorEnvironment::path());
        run.readList("A.ZIP old\r\n");
        OperationContext context = run.context;
        editMarked(context, run.pane);
        EXPECT_EQ(run.pane.list.entries[0].description, "from the sysop's editor");
        EXPECT_TRUE(run.messages.messages.empty());
    }
    // sensible-editor, found on PATH.
    const std::string bin = run.tree.makeDirectory("bin");
    // A copy of the script under the name sensible-editor, placed where PATH will find it.
    std::filesystem::copy_file(script, bin + "/sensible-editor");
    // Found first on PATH, before any other of that name.
    const EditorEnvironment environment(nullptr, nullptr, bin + ":" + EditorEnvironment::path());
    run.readList("A.ZIP old\r\n");
    OperationContext context = run.context;
    editMarked(context, run.pane);
    EXPECT_EQ(run.pane.list.entries[0].description, "from the sysop's editor");
}

TEST(ExternalEditor, WithoutAnEditorOrATemporaryFileNothingChanges) {
    struct Case {
        std::string editor;
        std::string tempDir;
        std::string message;
        int suspended;  // the screen was given to the editor
    };
    // No VISUAL, no EDITOR and no sensible-editor on PATH.
    const EditorEnvironment environment(nullptr, nullptr, "/nonexistent/quorbel");
    // Case one has no editor at all; its message appears before the screen is given up. Case two
    // has an editor but a temporary directory that cannot be used, which also fails before
    // suspending. Case three fails only when the editor is started, after the screen was handed
    // over, so one suspend is counted.
    for (const Case& c : std::vector<Case>{
             {"", "", "No external editor was found:", 0},
             {"true", "/nonexistent/quorbel", "unable to create temp file", 0},
             {"/nonexistent/editor", "", "The editor /nonexistent/editor could not be started:", 1},
         }) {
        EditRun run;
        run.config.ExtendedDesc = '+';
        run.config.externaledit = c.editor;
        if (!c.tempDir.empty()) {
            run.config.TempDir = c.tempDir;
        }
        run.readList("A.ZIP old\r\n");
        OperationContext context = run.context;
        editMarked(context, run.pane);
        EXPECT_EQ(run.pane.list.entries[0].description, "old");
        EXPECT_FALSE(run.pane.list.changed);
        ASSERT_EQ(run.messages.messages.size(), 1u) << c.message;
        EXPECT_EQ(run.messages.messages[0].lines[0], c.message);
        EXPECT_EQ(run.screen.suspendCount(), c.suspended);
        // Only the cases that keep the fixture's temporary directory check the second line and
        // that no temporary file was left there.
        if (c.tempDir.empty()) {
            EXPECT_EQ(run.messages.messages[0].lines[1],
                      "name one with externaledit in quorbel.cfg");
            EXPECT_TRUE(std::filesystem::is_empty(run.config.TempDir)) << "no temporary file left";
        }
    }
}

// The script deletes the file and puts a directory of the same name in its place, so reading the
// file back fails and the old description stays.
TEST(ExternalEditor, AFileThatCannotBeReadBackChangesNothing) {
    EditRun run;
    const std::string script =
        run.tree.write("editor.sh", "#!/bin/sh\nrm -f \"$1\"\nmkdir \"$1\"\n");
    ::chmod(script.c_str(), 0755);
    run.config.externaledit = script;
    run.readList("A.ZIP old\r\n");
    OperationContext context = run.context;
    editMarked(context, run.pane);
    EXPECT_EQ(run.pane.list.entries[0].description, "old");
    EXPECT_FALSE(run.pane.list.changed);
    ASSERT_EQ(run.messages.messages.size(), 1u);
    EXPECT_EQ(run.messages.messages[0].lines[0], "unable to read temp file back");
}

// "*.ZIP" matches both files present in the area, giving two entries under the group's line.
// Editing only B (index 1) gives B a line of its own after the group line, while entry 0 keeps
// "the group".
TEST(EditMarked, AnEditedWildcardMemberGetsALineOfItsOwn) {
    EditRun run;
    run.tree.write("files/A.ZIP", "a");
    run.tree.write("files/B.ZIP", "b");
    run.editorWriting("only B");
    run.readList("*.ZIP the group\r\n");
    ASSERT_EQ(run.pane.list.count(), 2);
    run.pane.list.marks = {1};
    OperationContext context = run.context;
    editMarked(context, run.pane);
    EXPECT_EQ(run.pane.list.entries[0].description, "the group");
    static_cast<void>(filelist::saveFileList(run.pane.list, run.areas, run.config, run.messages));
    EXPECT_EQ(run.tree.read("files/files.bbs"), "*.ZIP the group\r\nB.ZIP         only B\r\n");
}

// With marks 0 and 2, C is edited first. The keys up to F10 accept C's edit, giving "three!", and
// then '?' followed by Esc abandons A's edit, so A stays "one". The marks are cleared afterwards.
TEST(EditMarked, InPlaceFromTheLastMarkToTheFirst) {
    EditRun run;
    run.readList("A.ZIP one\r\nB.ZIP two\r\nC.ZIP three\r\n");
    run.pane.list.marks = {0, 2};
    // The last mark (C) is edited first and accepted; then A is abandoned.
    run.screen.pushKeys({'!', 0, keys::kF10, '?', keys::kEsc});
    OperationContext context = run.context;
    editMarked(context, run.pane);
    EXPECT_EQ(run.pane.list.entries[0].description, "one");
    EXPECT_EQ(run.pane.list.entries[2].description, "three!");
    EXPECT_TRUE(run.pane.list.changed);
    EXPECT_TRUE(run.pane.list.marks.empty());
}

// A 1000-character description is too long for the in-place editor, so it is left whole and
// unchanged. The message's second line points to externaledit.
TEST(EditMarked, ATextLongerThanTheWindowIsRefusedNotCut) {
    EditRun run;
    const std::string longText(1000, 'x');
    run.readList("A.ZIP " + longText + "\r\n");
    OperationContext context = run.context;
    editMarked(context, run.pane);
    EXPECT_EQ(run.pane.list.entries[0].description, longText);
    EXPECT_FALSE(run.pane.list.changed);
    ASSERT_EQ(run.messages.messages.size(), 1u);
    EXPECT_NE(run.messages.messages[0].lines[1].find("externaledit"), std::string::npos);
}

}  // namespace
}  // namespace quorbel::ops
