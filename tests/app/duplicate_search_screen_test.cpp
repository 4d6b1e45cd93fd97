// dupe searcH on the main screen of a memory screen over a real board of
// temporary areas: the review's keys carried into the areas' files.bbs and
// the panes, the review ending with its list, and the passes of
// DupeSearchStyle.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>
#include <vector>

#include "app/commands/command_dispatch.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "support/app_fixture.hpp"
#include "support/archivers.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

namespace keys = ui::keys;

// Areas AREA0.. in a0/, a1/ ..., titled "Area 0" ...
struct Board : testing::AppRun {
    explicit Board(int areaCount) {
        for (int i = 0; i < areaCount; ++i) {
            addArea("AREA" + std::to_string(i), "Area " + std::to_string(i), dir(i));
        }
    }

    static std::string dir(int area) { return "a" + std::to_string(area); }

    // The area's files.bbs as given and a file for each name in it.
    void lay(int area, const std::string& bbs, const std::vector<std::string>& files) {
        tree.write(dir(area) + "/files.bbs", bbs);
        for (const std::string& file : files) {
            tree.write(dir(area) + "/" + file, "contents of " + file);
        }
    }

    // The main screen with pane 1 on `first` (active) and pane 2 on `second`.
    void start(int first, int second) {
        readPane(0, first);
        readPane(1, second);
        makeMainScreen(true);
    }

    void search(std::initializer_list<int> codes) {
        screen->pushKeys(codes);
        EXPECT_EQ(runCommand(app, Command::kDuplicateSearch), AfterCommand::kGoOn);
    }

    std::string list(int area) const { return tree.read(dir(area) + "/files.bbs"); }
    bool exists(int area, const std::string& name) const {
        struct stat info {};
        return ::lstat(tree.path(dir(area) + "/" + name).c_str(), &info) == 0;
    }
    std::vector<std::string> paneNames(int pane) const {
        std::vector<std::string> names;
        for (const filelist::FileEntry& entry :
             app.panes[static_cast<std::size_t>(pane)].list.entries) {
            names.emplace_back(filelist::fileNameOf(entry.name));
        }
        return names;
    }
};

using Names = std::vector<std::string>;

// Whether a row shows the search's count, "AREA<n> <blanks> <read>/<total>".
bool showsCount(const std::string& text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = text.find("AREA"); at != std::string::npos;
         at = text.find("AREA", at + 1)) {
        std::size_t i = at + 4;
        const auto skip = [&](auto wanted) {
            const std::size_t from = i;
            while (i < text.size() && wanted(text[i])) {
                ++i;
            }
            return i > from;
        };
        if (skip(isDigit) && skip([](char c) { return c == ' '; }) && skip(isDigit) &&
            i < text.size() && text[i] == '/' && (++i, skip(isDigit))) {
            return true;
        }
    }
    return false;
}

// A read of the keyboard while the search reads the areas (its look for
// Esc), with its status box on the screen: not a screen of the review.
bool whileReading(const platform::MemoryScreen& screen) {
    for (int row = 0; row < screen.rows(); ++row) {
        const std::string text = screen.rowText(row);
        if (text.find("Reading File Lists") != std::string::npos ||
            text.find("area AREA") != std::string::npos || showsCount(text)) {
            return true;
        }
    }
    return false;
}

TEST(DupeSearch, DeleteAndRemoveReachTheListsTheFilesAndThePanes) {
    Board board(3);
    const std::string area0 =
        "FOO.ZIP       foo zero\r\nONE.ZIP       unique\r\nBAR.ZIP       bar\r\n";
    board.lay(0, area0, {"FOO.ZIP", "ONE.ZIP", "BAR.ZIP"});
    board.lay(1, "FOO.ZIP       foo one\r\n", {"FOO.ZIP"});
    board.lay(2, "BAR.ZIP       bar two\r\n", {"BAR.ZIP"});
    board.start(0, 1);
    // The screen at each key: the review's first is the third (after the
    // two of the area list).
    std::vector<std::string> seen;
    board.screen->onRead([&](const platform::MemoryScreen& s) {
        if (whileReading(s)) {
            return;
        }
        seen.push_back(s.rowText(2, 1, 8) + "|" + s.rowText(1, 0, 80));
    });
    // Every area chosen; the review in name order: BAR@0 BAR@2 FOO@0 FOO@1.
    // d on FOO@0 and Enter (the cursor goes up to BAR@2, as in a main pane);
    // Down and r on FOO@1 and Enter; Esc.
    board.search({0, keys::kF10, keys::kEnter, 0, keys::kDown, 0, keys::kDown, 'd', keys::kEnter, 0,
                  keys::kDown, 'r', keys::kEnter, keys::kEsc});
    EXPECT_EQ(board.screen->keysLeft(), 0u);
    EXPECT_EQ(board.screen->overReads(), 0);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[2].substr(0, 8), " BAR.ZIP") << "the first duplicate on the first row";
    EXPECT_NE(seen[2].find("AREA0: Area 0"), std::string::npos) << seen[2];

    EXPECT_FALSE(board.exists(0, "FOO.ZIP")) << "d deletes the file";
    EXPECT_EQ(board.list(0), "ONE.ZIP       unique\r\nBAR.ZIP       bar\r\n");
    EXPECT_EQ(board.tree.read("a0/files.bkp"), area0) << "the first save keeps the list";
    EXPECT_TRUE(board.exists(1, "FOO.ZIP")) << "r leaves the file";
    EXPECT_EQ(board.list(1), "");
    EXPECT_EQ(board.paneNames(0), (Names{"ONE.ZIP", "BAR.ZIP"}));
    EXPECT_TRUE(board.paneNames(1).empty());
    EXPECT_TRUE(board.app.panes[0].list.changed);
    EXPECT_EQ(filelist::saveFileList(board.app.panes[0].list, board.app.areas, board.app.config,
                                     *board.messages),
              filelist::ListSaved::kYes);
    EXPECT_EQ(board.list(0), "ONE.ZIP       unique\r\nBAR.ZIP       bar\r\n");
    EXPECT_TRUE(board.messages->messages.empty());
}

TEST(DupeSearch, AnEditedDescriptionIsWrittenAtOnceAndShownInThePane) {
    Board board(2);
    board.lay(0, "FOO.ZIP       zero\r\n", {"FOO.ZIP"});
    board.lay(1, "BAR.ZIP       bar\r\nFOO.ZIP       one\r\n", {"FOO.ZIP", "BAR.ZIP"});
    board.start(0, 1);
    // e on FOO@1: "!" typed after the text, F10 accepts; then Esc.
    board.search(
        {0, keys::kF10, keys::kEnter, 0, keys::kDown, 'e', '!', 0, keys::kF10, keys::kEsc});
    EXPECT_EQ(board.screen->overReads(), 0);
    EXPECT_EQ(board.list(1), "BAR.ZIP       bar\r\nFOO.ZIP       one!\r\n");
    EXPECT_EQ(board.list(0), "FOO.ZIP       zero\r\n");
    const filelist::FileList& shown = board.app.panes[1].list;
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.entries[1].description.str(), "one!");
    EXPECT_EQ(filelist::saveFileList(board.app.panes[1].list, board.app.areas, board.app.config,
                                     *board.messages),
              filelist::ListSaved::kYes);
    EXPECT_EQ(board.list(1), "BAR.ZIP       bar\r\nFOO.ZIP       one!\r\n");
}

TEST(DupeSearch, VTestsTheHighlightedArchiveAndAltVTheMarkedOnes) {
    Board board(2);
    testing::useRealArchivers(board.app.config);
    board.lay(0, "FOO.ZIP       good\r\n", {"README.TXT"});
    board.lay(1, "FOO.ZIP       bad\r\n", {});
    ASSERT_TRUE(testing::makeArchive(board.tree.path("a0"), "FOO.ZIP", {"README.TXT"}));
    board.tree.write("a1/FOO.ZIP", "no zip at all");
    // Download directories named relative to the working directory, as a
    // sysop's area file may name them.
    const testing::CurrentDirectory here(board.tree.root());
    board.app.areas[0].downloadDir = "a0";
    board.app.areas[1].downloadDir = "a1";
    board.start(0, 1);
    // Keys typed while a tester runs go nowhere: each further key is typed
    // once no box says that a program runs.
    const std::vector<std::vector<int>> later{
        {keys::kSpace}, {keys::kSpace}, {0, keys::kAltV}, {keys::kEsc}};
    std::size_t next = 0;
    platform::MemoryScreen* screen = board.screen;
    board.screen->onRead([&later, &next, screen](const platform::MemoryScreen& shown) {
        if (shown.keysLeft() > 0 || next >= later.size()) {
            return;
        }
        for (int y = 0; y < 25; ++y) {
            if (shown.rowText(y).find("Esc stops it") != std::string::npos) {
                return;
            }
        }
        for (const int code : later[next]) {
            screen->pushKeys({code});
        }
        ++next;
    });
    board.search({0, keys::kF10, keys::kEnter, 'v'});
    std::vector<std::string> verdicts;
    for (const auto& message : board.messages->messages) {
        if (message.lines.size() == 2) {
            verdicts.push_back(message.lines[0] + " " + message.lines[1]);
        }
    }
    EXPECT_EQ(verdicts,
              (Names{"a0/FOO.ZIP is valid", "a0/FOO.ZIP is valid", "a1/FOO.ZIP is corrupt!"}));
    EXPECT_EQ(board.screen->overReads(), 0);
}

TEST(DupeSearch, TheReviewEndsWithItsLastDuplicate) {
    Board board(2);
    board.lay(0, "FOO.ZIP       zero\r\n", {"FOO.ZIP"});
    board.lay(1, "FOO.ZIP       one\r\n", {"FOO.ZIP"});
    board.start(0, 1);
    // Both marked, removed: nothing is left to review, so no Esc is needed.
    board.search(
        {0, keys::kF10, keys::kEnter, keys::kSpace, keys::kSpace, 0, keys::kAltR, keys::kEnter});
    EXPECT_EQ(board.screen->overReads(), 0);
    EXPECT_EQ(board.list(0), "");
    EXPECT_EQ(board.list(1), "");
    EXPECT_TRUE(board.exists(0, "FOO.ZIP"));
    EXPECT_TRUE(board.exists(1, "FOO.ZIP"));
}

TEST(DupeSearch, NoAreaChosenIsTold) {
    Board board(2);
    board.lay(0, "FOO.ZIP       zero\r\n", {"FOO.ZIP"});
    board.lay(1, "FOO.ZIP       one\r\n", {"FOO.ZIP"});
    board.start(0, 1);
    board.search({keys::kEnter});
    ASSERT_EQ(board.messages->messages.size(), 1u);
    EXPECT_EQ(board.messages->messages[0].lines[0],
              "You must select at least one area to scan for dupes");
    EXPECT_EQ(board.screen->overReads(), 0);
}

TEST(DupeSearch, WithDupeCheckContentEachRowShowsItsFinding) {
    Board board(3);
    board.app.config.DupeCheckContent = true;
    board.app.config.wrap = true;
    board.lay(0, "FOO.ZIP       " + std::string(90, 'd') + "\r\n", {});
    board.lay(1, "FOO.ZIP       one\r\n", {});
    board.lay(2, "FOO.ZIP       two\r\n", {});
    board.tree.write("a0/FOO.ZIP", "same");
    board.tree.write("a1/FOO.ZIP", "same");
    board.tree.write("a2/FOO.ZIP", "other size");
    board.start(0, 1);
    // The findings in the last column of rows 2 to 7 (blanks dropped: the
    // first entry wraps, and its further rows have none), and the end of
    // row 3, where the first entry goes on.
    std::vector<std::string> findings;
    std::vector<std::string> rowEnds;
    board.screen->onRead([&](const platform::MemoryScreen& s) {
        if (whileReading(s)) {
            return;
        }
        std::string column;
        for (int row = 2; row <= 7; ++row) {
            if (s.rowText(row, 78, 1) != " ") {
                column += s.rowText(row, 78, 1);
            }
        }
        findings.push_back(column);
        rowEnds.push_back(s.rowText(3, 76, 3));
    });
    board.search({0, keys::kF10, keys::kEnter, 'd', keys::kEnter, keys::kEsc});
    ASSERT_GE(findings.size(), 3u);
    EXPECT_EQ(findings[2], "==#");
    EXPECT_EQ(rowEnds[2], "d  ") << "the wrapped text ends a blank before the column";
    // After d the finding leaves with its entry.
    EXPECT_EQ(findings.back(), "=#");
}

TEST(DupeSearch, EachStyledPassPairsTheActiveAreaWithAnotherArea) {
    Board board(5);
    for (int i = 0; i < 5; ++i) {
        board.lay(i, "FOO.ZIP       in " + std::to_string(i) + "\r\n", {"FOO.ZIP"});
    }
    board.app.config.DupeSearchStyle = 1;
    board.start(2, 0);
    std::vector<std::string> titles;
    board.screen->onRead([&](const platform::MemoryScreen& s) {
        if (whileReading(s)) {
            return;
        }
        const std::string row = s.rowText(1);
        const auto at = row.find("AREA");
        if (at != std::string::npos) {
            titles.push_back(row.substr(at, 5));
        }
    });
    // In each pass: Down to the other area's entry, Esc.
    board.search({0, keys::kDown, keys::kEsc, 0, keys::kDown, keys::kEsc, 0, keys::kDown,
                  keys::kEsc, 0, keys::kDown, keys::kEsc});
    EXPECT_EQ(titles,
              (Names{"AREA2", "AREA0", "AREA2", "AREA1", "AREA2", "AREA3", "AREA2", "AREA4"}));
    EXPECT_EQ(board.screen->overReads(), 0);
    EXPECT_EQ(board.screen->keysLeft(), 0u);
}

}  // namespace
}  // namespace quorbel
