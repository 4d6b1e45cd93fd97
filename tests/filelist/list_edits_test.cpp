// Removing, moving and inserting entries, marks, pane rows, deleting an
// entry's file, and the name, date and size texts.
#include "filelist/list_edits.hpp"
#include "filelist/file_pane.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "area_fixture.hpp"
#include "filelist/entry_texts.hpp"
#include "platform/files/file_system.hpp"

namespace quorbel::filelist {
namespace {

namespace fs = std::filesystem;
using testing::AreaFixture;

// fileNameOf drops the padding that fillName adds, so names compare as written; for example, the
// stored 'COMMENTS     ' comes back as COMMENTS.
std::vector<std::string> names(const FileList& list) {
    std::vector<std::string> result;
    for (const FileEntry& entry : list.entries) {
        result.emplace_back(fileNameOf(entry.name));
    }
    return result;
}

// Every entry is offline and described as 'about' plus its name, so a test can see that a
// description moved with its entry.
FileList listOf(std::initializer_list<const char*> entryNames) {
    FileList list;
    for (const char* name : entryNames) {
        FileEntry entry;
        entry.name = fillName(name);
        entry.description = std::string("about ") + name;
        setOffline(entry);
        list.entries.push_back(entry);
    }
    return list;
}

// One move: the entry at from goes in front of the entry at before, where before counts positions
// in the list as it was; order is the expected result.
struct MoveCase {
    int from;
    int before;
    std::vector<std::string> order;
    std::vector<std::int32_t> marks;  // marks {0, 2} afterwards
};

TEST(ListOperations, MoveEntryLandsBeforeTheGivenEntry) {
    const std::vector<MoveCase> cases = {
        {0, 3, {"B", "C", "A", "D"}, {1, 2}},  // forward: lands at before - 1
        {3, 1, {"A", "D", "B", "C"}, {0, 3}},  // backward: lands at before
        {1, 1, {"A", "B", "C", "D"}, {0, 2}},  // onto itself: nothing
        {1, 2, {"A", "B", "C", "D"}, {0, 2}},  // just before the next: nothing
        {0, 4, {"B", "C", "D", "A"}, {1, 3}},  // to the end
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " before " + std::to_string(c.before));
        FileList list = listOf({"A", "B", "C", "D"});
        list.marks = {0, 2};
        // Marks follow their entries and stay sorted: in the first case, A (mark 0) lands at 2 and
        // C (mark 2) slides to 1, giving {1, 2}.
        moveEntry(list, c.from, c.before);
        EXPECT_EQ(names(list), c.order);
        EXPECT_EQ(list.marks, c.marks);
        EXPECT_EQ(
            list.entries[static_cast<std::size_t>(std::find(c.order.begin(), c.order.end(), "A") -
                                                  c.order.begin())]
                .description,
            "about A");
    }
}

TEST(ListOperations, RemovingFromAPaneKeepsMarksAndView) {
    // The cursor's entry is topIndex + cursorOffset; in the first case it is 2 + 3 = 5 (F) before,
    // and 2 + 2 = 4 after, which is still F, moved up one.
    struct View {
        int topIndex;
        int cursorOffset;
    };
    struct ViewCase {
        View before;
        int removed;
        View after;
    };
    const std::vector<ViewCase> cases = {
        {{2, 3}, 4, {2, 2}},  // between top and cursor: the cursor row moves up
        {{2, 1}, 4, {1, 1}},  // below the cursor: the view moves up
        {{0, 1}, 4, {0, 1}},  // at the top of the list: nothing to move
        {{2, 0}, 2, {1, 0}},  // the top entry itself
    };
    for (const ViewCase& c : cases) {
        FilePane pane;
        pane.list = listOf({"A", "B", "C", "D", "E", "F"});
        // In every case the removed entry's own mark disappears with it and mark 5 shifts down to
        // 4, leaving {1, 4}.
        pane.list.marks = {1, c.removed, 5};
        pane.topIndex = c.before.topIndex;
        pane.cursorOffset = c.before.cursorOffset;
        removeEntry(pane, c.removed);
        EXPECT_EQ(pane.list.count(), 5);
        EXPECT_EQ(pane.list.marks, (std::vector<std::int32_t>{1, 4}));
        EXPECT_EQ(pane.topIndex, c.after.topIndex);
        EXPECT_EQ(pane.cursorOffset, c.after.cursorOffset);
    }
}

TEST(ListOperations, InsertEntryLooksTheFileUp) {
    AreaFixture area;
    const std::string path = area.tree.write("files/NEW.ZIP", std::string(3000, 'n'));
    // Noon on 5 March 2003, local time: tm_year counts from 1900 and tm_mon from 0, and a tm_isdst
    // of -1 lets mktime decide on daylight saving.
    std::tm when{};
    when.tm_year = 103;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    EXPECT_EQ(platform::touchFile(path, std::mktime(&when)), 0);
    area.writeList("A.ZIP a\nB.ZIP b\n");
    area.read();
    // B is marked; the two inserts in front of it move its mark from 1 to 3.
    area.list.marks = {1};

    ASSERT_TRUE(insertEntry(area.list, 1, "NEW.ZIP", area.areas, area.config, area.messages));
    ASSERT_TRUE(insertEntry(area.list, 0, "GONE.ZIP", area.areas, area.config, area.messages));
    // Index 9 lies past the end, so the entry is appended; its name comes back upper-case and
    // padded, with status kComment.
    ASSERT_TRUE(insertEntry(area.list, 9, "comments", area.areas, area.config, area.messages));
    EXPECT_EQ(names(area.list),
              (std::vector<std::string>{"GONE.ZIP", "A.ZIP", "NEW.ZIP", "B.ZIP", "COMMENTS"}));
    EXPECT_EQ(area.list.marks, (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(area.list.changed);
    const FileEntry& added = area.list.entries[2];
    EXPECT_EQ(added.dateText, "03/05/03");  // the same form as read from the directory
    // Sizes are right-aligned in seven columns.
    EXPECT_EQ(added.sizeText, "   3000");
    EXPECT_EQ(added.status, kPresent);
    EXPECT_EQ(added.description, "");
    // The total is shown in whole kilobytes, rounded down: 3000 bytes show as 2k.
    EXPECT_EQ(area.list.totalText, " (2k)");
    // GONE.ZIP has no file on disk, so it is offline.
    EXPECT_EQ(area.list.entries[0].status, kOffline);
    EXPECT_EQ(area.list.entries[4].status, kComment);
    EXPECT_EQ(area.list.entries[4].name, "COMMENTS     ");
}

TEST(ListOperations, InsertEntryAsksForAMissingName) {
    AreaFixture area;
    area.writeList("A.ZIP a\n");
    area.read();
    // An empty name makes insertEntry ask for one; with no answer queued it returns false, and the
    // list is neither altered nor marked changed.
    EXPECT_FALSE(insertEntry(area.list, 0, "", area.areas, area.config, area.messages));
    EXPECT_EQ(area.messages.questions, 1u);
    EXPECT_EQ(area.list.count(), 1);
    EXPECT_FALSE(area.list.changed);

    // Two answers are queued, the first of them empty; the insert still succeeds, with ASKED.ZIP
    // as the name at index 0.
    area.messages.answers = {"", "ASKED.ZIP"};
    EXPECT_TRUE(insertEntry(area.list, 0, "", area.areas, area.config, area.messages));
    EXPECT_EQ(names(area.list), (std::vector<std::string>{"ASKED.ZIP", "A.ZIP"}));
}

TEST(ListOperations, MarksAndPaneRows) {
    FileList list = listOf({"A.ZIP", "LONGERNAME.ZIP"});
    list.entries[0].dateText = "03/05/95";
    list.entries[0].sizeText = "    123";
    list.marks = {0};
    EXPECT_TRUE(isMarked(list, 0));
    EXPECT_FALSE(isMarked(list, 1));
    // A leading '*' shows a marked entry and a blank an unmarked one; the two flags add the date
    // column and the size column.
    EXPECT_EQ(entryDisplayText(list, 0, true, true), "*A.ZIP        03/05/95     123 about A.ZIP");
    EXPECT_EQ(entryDisplayText(list, 0, false, false), "*A.ZIP        about A.ZIP");
    // An entry with no size text still gets its seven size columns, filled with blanks, when sizes
    // are shown.
    EXPECT_EQ(entryDisplayText(list, 1, false, true),
              " LONGERNAME.ZIP         about LONGERNAME.ZIP");
    // Names of twelve characters and longer keep one blank before the date.
    list.entries[1].dateText = "12/13/26";
    for (const auto& [name, row] : std::vector<std::pair<std::string, std::string>>{
             {"TWELVE12.ZIP", " TWELVE12.ZIP 12/13/26 about LONGERNAME.ZIP"},
             {"THIRTEEN1.ZIP", " THIRTEEN1.ZIP 12/13/26 about LONGERNAME.ZIP"},
             {"longname-with-dashes.txt",
              " longname-with-dashes.txt 12/13/26 about LONGERNAME.ZIP"}}) {
        list.entries[1].name = fillName(name);
        EXPECT_EQ(entryDisplayText(list, 1, true, false), row);
    }
    // A drive path shows only its base name, padded like any short name.
    list.entries[1].name = fillName("C:\\FILES\\X.ZIP");
    EXPECT_EQ(entryDisplayText(list, 1, false, false), " X.ZIP        about LONGERNAME.ZIP");
}

TEST(ListOperations, DeleteEntryFile) {
    AreaFixture area;
    area.tree.write("files/DEL.ZIP", "d");
    const std::string locked = area.tree.write("files/KEEP.ZIP", "k");
    // KEEP.ZIP is made read-only; deleting its entry's file is expected to fail and leave the file
    // in place.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
    const std::string absolute = area.tree.write("elsewhere/ABS.ZIP", "a");
    area.tree.write("files/COMMENTS", "a file that happens to have that name");
    // del.zip is named in lower case while the file on disk is DEL.ZIP, yet deleting it succeeds;
    // the third entry names a file outside the area by its absolute path.
    area.writeList("del.zip d\nKEEP.ZIP k\n" + absolute + " a\nMISSING.ZIP m\n- comment\n");
    area.read();
    EXPECT_EQ(deleteEntryFile(area.list, 0, area.areas, area.config), FileDeleted::kYes);
    EXPECT_FALSE(fs::exists(area.tree.path("files/DEL.ZIP")));
    EXPECT_EQ(deleteEntryFile(area.list, 1, area.areas, area.config), FileDeleted::kNo);
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_EQ(deleteEntryFile(area.list, 2, area.areas, area.config), FileDeleted::kYes);
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_EQ(deleteEntryFile(area.list, 3, area.areas, area.config), FileDeleted::kNo);
    // The comment entry deletes nothing, even though a file named COMMENTS sits in the area
    // directory.
    EXPECT_EQ(deleteEntryFile(area.list, 4, area.areas, area.config), FileDeleted::kNo);
    EXPECT_TRUE(fs::exists(area.tree.path("files/COMMENTS")));
    // Deleting files leaves the entries themselves in the list.
    EXPECT_EQ(area.list.count(), 5);
}

TEST(ListOperations, CopyEntryOwnsItsDescriptionAndSharesThePattern) {
    FileEntry source;
    source.name = fillName("A.ZIP");
    source.description = "text";
    source.pattern = std::make_shared<const std::string>("*.ZIP");
    FileEntry copy;
    // The copy's description is its own, so changing the source's text leaves the copy as it was;
    // the pattern pointer is shared, and both point at one string.
    copyEntry(copy, source);
    source.description += " changed";
    EXPECT_EQ(copy.description, "text");
    EXPECT_EQ(copy.pattern, source.pattern);
}

TEST(EntryTexts, DatesSizesAndNames) {
    const auto date = [](int year, int month, int day) {
        // Packs the day into bits 0-4, the month from bit 5 and the years since 1980 from bit 9: 5
        // March 1995 gives 5 + 96 + 7680 = 7781.
        return static_cast<platform::PackedDate>(day | (month << 5) | ((year - 1980) << 9));
    };
    // true puts the month first and false the day; the year keeps two digits, so 2079 shows as 79.
    EXPECT_EQ(formatFileDate(date(1995, 3, 5), true), "03/05/95");
    EXPECT_EQ(formatFileDate(date(1995, 3, 5), false), "05/03/95");
    EXPECT_EQ(formatFileDate(date(2003, 3, 5), true), "03/05/03");
    EXPECT_EQ(formatFileDate(date(2003, 3, 5), false), "05/03/03");
    EXPECT_EQ(formatFileDate(date(1980, 12, 31), true), "12/31/80");
    EXPECT_EQ(formatFileDate(date(2026, 12, 13), true), "12/13/26");
    EXPECT_EQ(formatFileDate(date(2079, 1, 2), false), "02/01/79");

    // Sizes are right-aligned in seven columns, and a longer number is shown whole.
    EXPECT_EQ(formatFileSize(5), "      5");
    EXPECT_EQ(formatFileSize(1234567), "1234567");
    EXPECT_EQ(formatFileSize(12345678), "12345678");
    EXPECT_EQ(formatFileSize(12345678901ULL), "12345678901");
    // 2047 bytes is just under 2k, so it shows as 1k.
    EXPECT_EQ(formatTotalText(2047), " (1k)");

    EXPECT_EQ(baseName("C:\\FILES\\A.ZIP"), "A.ZIP");
    EXPECT_EQ(baseName("/srv/bbs/B.ZIP"), "B.ZIP");
    EXPECT_EQ(baseName("PLAIN.ZIP"), "PLAIN.ZIP");
    EXPECT_EQ(fillName("A.ZIP"), "A.ZIP        ");
    EXPECT_EQ(fillName("SUB\\A.ZIP"), "SUB\\A.ZIP        ");
    EXPECT_EQ(fillName("VERYLONGFILENAME.ZIP"), "VERYLONGFILENAME.ZIP");
    // Counts the leading whitespace of all six kinds, which gives the index of x.
    EXPECT_EQ(skipBlanks(" \t\v\f\r\nx"), 6u);
    // Drive paths come out with backslashes, with . removed and each .. dropping a folder; the
    // second .. has nothing left above C: and is simply dropped. A path that starts with a
    // backslash and has no drive becomes a slash path.
    EXPECT_EQ(normaliseAbsoluteName("C:/A/../../B\\.\\c.zip"), "C:\\B\\c.zip");
    EXPECT_EQ(normaliseAbsoluteName("\\srv\\x.zip"), "/srv/x.zip");
}

}  // namespace
}  // namespace quorbel::filelist
