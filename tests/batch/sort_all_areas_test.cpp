// -sort over every area of a real tree: sorted through the lines that are
// not comments, always rewritten, and never over a list it could not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/sort_all_areas.hpp"
#include "core/message_boxes.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::batch {
namespace {

namespace fs = std::filesystem;

struct SortRun {
    explicit SortRun(int areaCount) {
        for (int i = 0; i < areaCount; ++i) {
            AreaRecord area;
            area.areaName = "AREA" + std::to_string(i + 1);
            area.downloadDir = tree.makeDirectory(area.areaName);
            areas.push_back(area);
        }
    }
    void run() {
        StreamMessages messages(err);
        BatchContext context{config, areas, out, messages, jobs};
        sortAllAreas(context);
    }

    testing::TempTree tree;
    AppConfig config;
    AreaTable areas;
    std::ostringstream out;
    std::ostringstream err;
    ops::BackgroundJobs jobs;
};

TEST(SortAllAreas, AreasSharingOneListTakeTurnsAndEveryOtherListIsSorted) {
    // Areas are sorted by several workers at once; areas that share a
    // files.bbs must still take turns, or one would save over a list the
    // other changed since it read it.
    SortRun sort(12);
    for (int i = 1; i < 12; i += 2) {
        sort.areas[static_cast<std::size_t>(i)].downloadDir = sort.areas[0].downloadDir;
    }
    sort.tree.write("AREA1/files.bbs", "C.ZIP         c\r\nA.ZIP         a\r\nB.ZIP         b\r\n");
    for (int i = 2; i < 12; i += 2) {
        sort.tree.write("AREA" + std::to_string(i + 1) + "/files.bbs",
                        "Z.ZIP         z\nY.ZIP         y\n");
    }
    sort.run();
    EXPECT_EQ(sort.err.str(), "");
    EXPECT_EQ(sort.out.str(), "Sorting\n" + std::string(12, '.'));
    EXPECT_EQ(sort.tree.read("AREA1/files.bbs"),
              "A.ZIP         a\r\nB.ZIP         b\r\nC.ZIP         c\r\n");
    for (int i = 2; i < 12; i += 2) {
        EXPECT_EQ(sort.tree.read("AREA" + std::to_string(i + 1) + "/files.bbs"),
                  "Y.ZIP         y\nZ.ZIP         z\n");
    }
}

TEST(SortAllAreas, SortsFilesThroughTheLinesBetweenComments) {
    SortRun sort(2);
    sort.tree.write("AREA1/b.zip", "b");
    sort.tree.write("AREA1/files.bbs",
                    "--- first group ---\r\n"
                    "ZED.ZIP       zed\r\n"
                    "b.zip         bee\r\n"
                    " second group\r\n"
                    "ALPHA.ZIP     alpha\r\n"
                    "\r\n"
                    "Mid.arj       mid\r\n");
    const std::string sorted = "A.ZIP         a\nB.ZIP         b\n";
    sort.tree.write("AREA2/files.bbs", sorted);
    sort.run();
    EXPECT_EQ(sort.out.str(), "Sorting\n..");
    EXPECT_EQ(sort.tree.read("AREA1/files.bbs"),
              "--- first group ---\r\n"
              "ALPHA.ZIP     alpha\r\n"
              "b.zip         bee\r\n"
              " second group\r\n"
              "Mid.arj       mid\r\n"
              " \r\n"
              "ZED.ZIP       zed\r\n");
    // Already sorted: still rewritten, and backed up the first time.
    EXPECT_EQ(sort.tree.read("AREA2/files.bbs"), sorted);
    EXPECT_EQ(sort.tree.read("AREA2/files.bkp"), sorted);
    EXPECT_TRUE(sort.areas[1].backedUp);
    EXPECT_EQ(sort.err.str(), "");
}

TEST(SortAllAreas, UnreadableListIsLeftAloneAndMissingListIsMade) {
    SortRun sort(3);
    // A list that is there but cannot be read (a link to itself; root reads
    // anything else).
    fs::create_symlink("files.bbs", sort.tree.path("AREA1/files.bbs"));
    sort.tree.write("AREA3/files.bbs", "B.ZIP b\nA.ZIP a\n");
    sort.run();
    EXPECT_EQ(sort.out.str(), "Sorting\n...");
    EXPECT_TRUE(fs::is_symlink(sort.tree.path("AREA1/files.bbs")));
    EXPECT_FALSE(fs::exists(sort.tree.path("AREA1/files.bkp")));
    EXPECT_NE(sort.err.str().find("the files.bbs for area AREA1 could not be opened"),
              std::string::npos);
    EXPECT_NE(sort.err.str().find("The files.bbs for area AREA1 was not sorted:"),
              std::string::npos);
    // No list at all: one holding one empty line, as a new file with CR LF,
    // and no complaint about a backup of nothing.
    EXPECT_EQ(sort.tree.read("AREA2/files.bbs"), "\r\n");
    EXPECT_EQ(sort.err.str().find("could not be backed up"), std::string::npos) << sort.err.str();
    EXPECT_EQ(sort.tree.read("AREA3/files.bbs"), "A.ZIP         a\nB.ZIP         b\n");
}

// A missing list is made only where the area's list belongs; an area that
// names no directory, or a directory that is not there, is named and left
// alone, never given a list in the board's home directory.
TEST(SortAllAreas, AMissingListIsMadeOnlyWhereItBelongs) {
    struct Case {
        const char* what;
        std::string downloadDir;  // relative to the board's home
        std::string listPath;
        std::string notice;
        std::string made;  // the list made, or empty for none
    };
    const Case cases[] = {
        {"in its download directory", "files/games", "",
         "GAMES has no files.bbs; an empty one was made at files/games/files.bbs",
         "files/games/files.bbs"},
        {"at its own list path", "files/games", "lists/games.bbs",
         "GAMES has no files.bbs; an empty one was made at lists/games.bbs", "lists/games.bbs"},
        {"a name only", "", "",
         "GAMES has no files.bbs and no download directory: no list was made", ""},
        {"a download directory that is not there", "files/gone", "",
         "GAMES has no files.bbs, and none was made: files/gone is not a directory", ""},
        {"an own list path in no directory", "files/games", "nolists/games.bbs",
         "GAMES has no files.bbs, and none was made: nolists is not a directory", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortRun sort(0);
        sort.tree.makeDirectory("files/games");
        sort.tree.makeDirectory("lists");
        AreaRecord area;
        area.areaName = "GAMES";
        area.downloadDir = c.downloadDir;
        area.listPath = c.listPath;
        sort.areas.push_back(area);
        {
            const testing::CurrentDirectory home(sort.tree.root());
            sort.run();
        }
        EXPECT_EQ(sort.out.str(), "Sorting\n.");
        EXPECT_EQ(sort.err.str(), c.notice + "\n");
        if (!c.made.empty()) {
            EXPECT_EQ(sort.tree.read(c.made), "\r\n");
        }
        for (const char* stray : {"files.bbs", "files.bkp", "files/gone", "nolists"}) {
            EXPECT_FALSE(fs::exists(sort.tree.path(stray))) << stray;
        }
        if (c.made != "files/games/files.bbs") {
            EXPECT_FALSE(fs::exists(sort.tree.path("files/games/files.bbs")));
        }
    }
}

TEST(SortAllAreas, UnreadableByPermissionIsLeftAlone) {
    SortRun sort(1);
    const std::string list = sort.tree.write("AREA1/files.bbs", "B.ZIP b\nA.ZIP a\n");
    fs::permissions(list, fs::perms::none);
    if (std::ifstream(list)) {
        GTEST_SKIP() << "privileged: every file can be read";
    }
    sort.run();
    fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(sort.tree.read("AREA1/files.bbs"), "B.ZIP b\nA.ZIP a\n");
}

// A files.bbs from a DOS editor ends with Ctrl-Z. It is no entry, so the
// sort never moves it to the front (where a DOS reader would stop at once):
// it stays the last byte, after the last line end or ending the last line,
// as it stood.
TEST(SortAllAreas, DosEndMarkStaysTheLastByte) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"after the last line end", "ZED.ZIP       zed\r\nALPHA.ZIP     alpha\r\n\x1a",
         "ALPHA.ZIP     alpha\r\nZED.ZIP       zed\r\n\x1a"},
        {"ending the last line", "ZED.ZIP       zed\r\nALPHA.ZIP     alpha\x1a",
         "ALPHA.ZIP     alpha\r\nZED.ZIP       zed\x1a"},
        {"with LF line ends", "ZED.ZIP       zed\nALPHA.ZIP     alpha\n\x1a",
         "ALPHA.ZIP     alpha\nZED.ZIP       zed\n\x1a"},
        {"alone", "\x1a", "\x1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortRun sort(1);
        sort.tree.write("AREA1/files.bbs", c.before);
        sort.run();
        EXPECT_EQ(sort.tree.read("AREA1/files.bbs"), c.after);
        EXPECT_EQ(sort.tree.read("AREA1/files.bkp"), c.before);
    }
}

}  // namespace
}  // namespace quorbel::batch
