// Locate on the main screen of a memory screen over a real board of
// temporary areas. Keys meant for a match are given once the pane shows it:
// between areas the search takes any waiting key as its abort question.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

#include "app/commands/command_dispatch.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "support/app_fixture.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

namespace keys = ui::keys;

// Three areas AREA0..AREA2 in a0/ a1/ a2/; the active pane starts on AREA2.
struct Board : testing::AppRun {
    // Lays three areas holding two, one and one entries, each listed file also written to disk,
    // and hooks every keyboard read to record rows and give the waiting answers.
    Board() {
        for (int i = 0; i < 3; ++i) {
            addArea("AREA" + std::to_string(i), "Area " + std::to_string(i), dir(i));
        }
        lay(0, "ALPHA.ZIP     the first\r\nBETA.TXT      plain text\r\n",
            {"ALPHA.ZIP", "BETA.TXT"});
        lay(1, "GAMMA.TXT     holds a Zip archive\r\n", {"GAMMA.TXT"});
        lay(2, "DELTA.ARJ     nothing to see\r\n", {"DELTA.ARJ"});
        // Keys for a match, given when the pane's top row shows its name;
        // the answers are given in their order.
        screen->onRead([this](const platform::MemoryScreen& s) {
            // Columns 1 to 12 of row 2, the active pane's top row, are kept from each read for
            // wasShown.
            shown.push_back(s.rowText(2, 1, 12));
            // Only the first answer not yet given is looked at, and the hook returns after it
            // whether or not it matched, so answers go out strictly in order even when a later
            // one's text is already on screen.
            for (Answer& answer : answers) {
                if (answer.given) {
                    continue;
                }
                if (onScreen(s, answer.when)) {
                    answer.given = true;
                    for (const int code : answer.keys) {
                        screen->pushKeys({code});
                    }
                }
                return;
            }
        });
    }

    // A file name on the active pane's top row; a question's words anywhere.
    static bool onScreen(const platform::MemoryScreen& s, const std::string& when) {
        // Keeping names to row 2 stops a name shown lower in the pane, or in pane 2, from counting
        // as the match.
        if (when.find(' ') == std::string::npos) {
            return s.rowText(2).find(when) != std::string::npos;
        }
        for (int row = 0; row < s.rows(); ++row) {
            if (s.rowText(row).find(when) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static std::string dir(int area) { return "a" + std::to_string(area); }

    void lay(int area, const std::string& bbs, const std::vector<std::string>& files) {
        tree.write(dir(area) + "/files.bbs", bbs);
        for (const std::string& file : files) {
            tree.write(dir(area) + "/" + file, "contents of " + file);
        }
    }

    // Pane 1, the active one, holds AREA2 while pane 2 holds AREA0.
    void start() {
        readPane(0, 2);
        readPane(1, 0);
        makeMainScreen(true);
    }

    // Types the text and Enter; `then` are keys waiting after it.
    void locate(const std::string& text, const std::vector<int>& then = {}) {
        // The text, Enter and `then` are all queued before the command starts, so `then` is
        // already waiting when the search looks for a key between areas.
        screen->pushText(text);
        screen->pushKeys({keys::kEnter});
        for (const int code : then) {
            screen->pushKeys({code});
        }
        EXPECT_EQ(runCommand(app, Command::kLocate), AfterCommand::kGoOn);
    }

    // True if any recorded top row held the name at any read.
    bool wasShown(const std::string& name) const {
        for (const std::string& row : shown) {
            if (row.find(name) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Searches every line of every message box shown so far, not only the last.
    bool told(const std::string& words) const {
        for (const auto& message : messages->messages) {
            for (const std::string& line : message.lines) {
                if (line.find(words) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }

    filelist::FilePane& pane() { return app.panes[0]; }
    std::string list(int area) const { return tree.read(dir(area) + "/files.bbs"); }

    // An answer: the name or words to wait for, the keys to push once they show, and whether that
    // has happened.
    struct Answer {
        std::string when;
        std::vector<int> keys;
        bool given = false;
    };

    std::vector<Answer> answers;
    std::vector<std::string> shown;
};

// ALPHA.ZIP matches by name and GAMMA.TXT by the Zip in its description; BETA.TXT never reaches
// the top row, and Esc at a match lets the search go on.
TEST(Locate, ZipInAnyCaseIsFoundAndTheStartingAreaComesBackWithItsFiles) {
    Board board;
    board.start();
    board.answers = {{"ALPHA.ZIP", {keys::kEsc}}, {"GAMMA.TXT", {keys::kEsc}}};
    board.locate("zip");
    EXPECT_TRUE(board.answers[0].given) << "a name";
    EXPECT_TRUE(board.answers[1].given) << "a description";
    EXPECT_FALSE(board.wasShown("BETA.TXT"));
    EXPECT_EQ(board.screen->overReads(), 0);
    // DELTA.ARJ was looked at last and is no match: the pane shows AREA2
    // again, read with what the directory says.
    filelist::FileList& list = board.pane().list;
    EXPECT_EQ(list.areaIndex, 2);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.entries[0].status, filelist::kPresent);
    // "contents of DELTA.ARJ" is 12 + 9 = 21 bytes, right-aligned in seven columns, so the list
    // was read again from the directory.
    EXPECT_EQ(std::string_view(list.entries[0].sizeText), "     21");
    EXPECT_NE(board.screen->rowText(2).find("DELTA.ARJ"), std::string::npos);
    ASSERT_FALSE(board.messages->messages.empty());
    EXPECT_EQ(board.messages->messages.back().lines[0], "DONE!!");
    // The search ends with a DONE!! box and a wait of 250.
    EXPECT_EQ(board.messages->messages.back().wait, 250);
    EXPECT_EQ(board.list(0), "ALPHA.ZIP     the first\r\nBETA.TXT      plain text\r\n")
        << "case stays as it was";
}

TEST(Locate, CaseIsIgnoredInBothEncodings) {
    // "ÉTÉ" in UTF-8, in code page 437, and decomposed (E and a combining
    // acute): each is found by "été" typed in a UTF-8 terminal.
    Board board;
    board.lay(0, "UTF.ZIP       \xC3\x89T\xC3\x89 in UTF-8\r\nETE.TXT       ete\r\n",
              {"UTF.ZIP", "ETE.TXT"});
    board.lay(1, "OLD.ZIP       \x90T\x90 in code page 437\r\n", {"OLD.ZIP"});
    board.lay(2, "DEC.ZIP       E\xCC\x81TE\xCC\x81 decomposed\r\n", {"DEC.ZIP"});
    board.start();
    board.answers = {
        {"UTF.ZIP", {keys::kEsc}}, {"OLD.ZIP", {keys::kEsc}}, {"DEC.ZIP", {keys::kEsc}}};
    // é is pushed as a typed character and t as a plain key code.
    board.screen->pushTyped(U'\u00e9');
    board.screen->pushKeys({'t'});
    board.screen->pushTyped(U'\u00e9');
    board.screen->pushKeys({keys::kEnter});
    EXPECT_EQ(runCommand(board.app, Command::kLocate), AfterCommand::kGoOn);
    EXPECT_TRUE(board.answers[0].given) << "UTF-8";
    EXPECT_TRUE(board.answers[1].given) << "code page 437";
    EXPECT_TRUE(board.answers[2].given) << "decomposed";
    // ETE.TXT's plain "ete" never reaches the top row, so the accent is not folded away.
    EXPECT_FALSE(board.wasShown("ETE.TXT")) << "e is not \u00e9";
    EXPECT_EQ(board.list(1), "OLD.ZIP       \x90T\x90 in code page 437\r\n") << "nothing converted";
}

TEST(Locate, TheTextStopsAtNineteenCharacters) {
    Board board;
    board.lay(1, "GAMMA.TXT     abcdefghijklmnopqrsX\r\n", {"GAMMA.TXT"});
    board.start();
    board.answers = {{"GAMMA.TXT", {keys::kEsc}}};
    // Twenty characters typed: the first nineteen, "abcdefghijklmnopqrs", are found in
    // "abcdefghijklmnopqrsX", while all twenty, ending in t, would not be.
    board.locate("abcdefghijklmnopqrst");
    EXPECT_TRUE(board.answers[0].given) << "the twentieth character was not taken";
}

TEST(Locate, AnAPressedBetweenAreasStopsAfterTheAreaRead) {
    // Runs once with 'a' queued after Enter and once without; either way the pane ends back on
    // AREA2 and every key is used.
    for (const bool pressed : {true, false}) {
        Board board;
        // AREA1's list is a directory: only a search that reaches it says
        // that it cannot be read.
        board.tree.write("a1/files.bbs", "");
        // The list file is removed and a directory of the same name made in its place.
        ASSERT_EQ(::unlink(board.tree.path("a1/files.bbs").c_str()), 0);
        board.tree.makeDirectory("a1/files.bbs");
        board.start();
        board.locate("nowhere",
                     pressed ? std::initializer_list<int>{'a'} : std::initializer_list<int>{});
        // AREA1 is reported as unreadable only when the search gets that far, which the queued 'a'
        // prevents.
        EXPECT_EQ(board.told("AREA1"), !pressed) << "pressed " << pressed;
        EXPECT_EQ(board.pane().list.areaIndex, 2);
        EXPECT_EQ(board.screen->keysLeft(), 0u);
    }
}

// r removes ALPHA.ZIP's entry; before going to AREA1 the save question is answered y, which writes
// the list and keeps the old one as files.bkp.
TEST(Locate, RThenTheSaveQuestionBeforeTheNextArea) {
    Board board;
    board.start();
    board.answers = {{"ALPHA.ZIP", {'r'}},
                     {"This file list has not been saved", {'y'}},
                     {"GAMMA.TXT", {keys::kEsc}}};
    board.locate("zip");
    EXPECT_TRUE(board.answers[1].given);
    EXPECT_TRUE(board.answers[2].given);
    EXPECT_EQ(board.list(0), "BETA.TXT      plain text\r\n");
    EXPECT_EQ(board.tree.read("a0/files.bkp"),
              "ALPHA.ZIP     the first\r\nBETA.TXT      plain text\r\n");
    struct stat info {};
    EXPECT_EQ(::stat(board.tree.path("a0/ALPHA.ZIP").c_str(), &info), 0) << "r keeps the file";
    EXPECT_EQ(board.pane().list.areaIndex, 2);
}

// Esc at the question stops the search: the pane keeps AREA0 with its unsaved removal, and the
// list on disk is unchanged.
TEST(Locate, EscAtTheSaveQuestionEndsTheSearchKeepingTheChanges) {
    Board board;
    board.start();
    board.answers = {{"ALPHA.ZIP", {'r'}}, {"This file list has not been saved", {keys::kEsc}}};
    board.locate("zip");
    EXPECT_FALSE(board.wasShown("GAMMA.TXT")) << "the search ended";
    filelist::FileList& list = board.pane().list;
    EXPECT_EQ(list.areaIndex, 0) << "the starting area is not read over the changes";
    EXPECT_TRUE(list.changed);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(filelist::fileNameOf(list.entries[0].name), "BETA.TXT");
    EXPECT_EQ(board.list(0), "ALPHA.ZIP     the first\r\nBETA.TXT      plain text\r\n");
}

TEST(Locate, AfterAbandonedChangesTheMatchIsFoundAgainBeforeItIsDeleted) {
    Board board;
    board.lay(0, "ONE.ZIP       first\r\nTWO.ZIP       second\r\n", {"ONE.ZIP", "TWO.ZIP"});
    board.start();
    // r at ONE.ZIP; at TWO.ZIP the change is abandoned, so ONE.ZIP is back
    // in the list read again; d then deletes TWO.ZIP, which is saved.
    board.answers = {{"ONE.ZIP", {'r'}},
                     {"This file list has not been saved", {'n'}},
                     {"Any changes made have been lost", {' '}},
                     {"TWO.ZIP", {'d'}},
                     {"This file list has not been saved", {'y'}},
                     {"GAMMA.TXT", {keys::kEsc}}};
    board.locate("zip");
    for (const auto& answer : board.answers) {
        EXPECT_TRUE(answer.given) << answer.when;
    }
    struct stat info {};
    // ONE.ZIP is still on disk, since r only removed its entry and that change was lost; TWO.ZIP
    // is gone.
    EXPECT_EQ(::stat(board.tree.path("a0/ONE.ZIP").c_str(), &info), 0);
    EXPECT_NE(::stat(board.tree.path("a0/TWO.ZIP").c_str(), &info), 0);
    EXPECT_EQ(board.list(0), "ONE.ZIP       first\r\n");
}

// The last area searched is also the starting one: the question about its change comes first, and
// the pane read again then holds the two saved entries with nothing changed.
TEST(Locate, ChangesInTheLastAreaAreAskedAboutBeforeTheStartIsReadAgain) {
    Board board;
    // Only ZETA.ARJ exists on disk; the other two lines have no file.
    board.lay(2, "OMEGA.TXT     none\r\nZETA.ARJ      a zip inside\r\nPSI.TXT       none\r\n",
              {"ZETA.ARJ"});
    board.start();
    board.answers = {{"ALPHA.ZIP", {keys::kEsc}},
                     {"GAMMA.TXT", {keys::kEsc}},
                     {"ZETA.ARJ", {'r'}},
                     {"This file list has not been saved", {'y'}}};
    board.locate("zip");
    EXPECT_TRUE(board.answers[3].given);
    EXPECT_EQ(board.list(2), "OMEGA.TXT     none\r\nPSI.TXT       none\r\n");
    EXPECT_EQ(board.pane().list.areaIndex, 2);
    EXPECT_FALSE(board.pane().list.changed);
    EXPECT_EQ(board.pane().list.count(), 2);
}

TEST(Locate, MMovesTheFoundFileAndItsLineToTheChosenArea) {
    Board board;
    board.start();
    // m at ALPHA.ZIP, AREA1 chosen (one down from AREA0); the next area then
    // holds it too, after GAMMA.TXT.
    board.answers = {{"ALPHA.ZIP", {'m'}},
                     {"<esc> to cancel, <enter> to select", {0, keys::kDown, keys::kEnter}},
                     {"This file list has not been saved", {'y'}},
                     {"GAMMA.TXT", {keys::kEsc}},
                     {"ALPHA.ZIP", {keys::kEsc}}};
    board.locate("zip");
    for (const auto& answer : board.answers) {
        EXPECT_TRUE(answer.given) << answer.when;
    }
    struct stat info {};
    EXPECT_EQ(::stat(board.tree.path("a1/ALPHA.ZIP").c_str(), &info), 0);
    EXPECT_NE(::stat(board.tree.path("a0/ALPHA.ZIP").c_str(), &info), 0);
    EXPECT_EQ(board.list(0), "BETA.TXT      plain text\r\n");
    EXPECT_EQ(board.list(1), "GAMMA.TXT     holds a Zip archive\r\nALPHA.ZIP    the first\r\n");
}

// The file is made read-only before the search; d then reports the path it could not delete, the
// entry stays, and with nothing changed no save question is asked.
TEST(Locate, AFileThatCannotBeDeletedKeepsItsEntry) {
    Board board;
    ASSERT_EQ(::chmod(board.tree.path("a0/ALPHA.ZIP").c_str(), 0444), 0);
    board.start();
    board.answers = {{"ALPHA.ZIP", {'d'}}, {"GAMMA.TXT", {keys::kEsc}}};
    board.locate("zip");
    EXPECT_TRUE(board.told("Could not delete the file:"));
    EXPECT_TRUE(board.told(board.tree.path("a0/ALPHA.ZIP")));
    EXPECT_TRUE(board.answers[1].given) << "the search goes on";
    EXPECT_EQ(board.list(0), "ALPHA.ZIP     the first\r\nBETA.TXT      plain text\r\n");
    EXPECT_FALSE(board.told("This file list has not been saved"));
}

// A re-archive job on the pane stops the command before any text is read, so "zip" and Enter, four
// keys, stay queued; the job count is set back to zero at the end.
TEST(Locate, APaneWithAReArchiveJobKeepsItsList) {
    Board board;
    board.start();
    board.pane().rearchiveJobs = 1;
    board.locate("zip");
    EXPECT_TRUE(board.told("Sorry, you cannot change areas as this area presently"));
    EXPECT_EQ(board.pane().list.areaIndex, 2);
    EXPECT_EQ(board.screen->keysLeft(), 4u) << "no text was asked for";
    board.pane().rearchiveJobs = 0;
}

}  // namespace
}  // namespace quorbel
