// The lean records a listing reads against the list a pane reads from the
// same files.bbs and directory: every entry must come out the same, with
// the same name, description, date and size.
#include "filelist/listed_area.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "area_fixture.hpp"
#include "filelist/entry_texts.hpp"

namespace quorbel::filelist {
namespace {

using testing::AreaFixture;

// Compares the pane's FileList with the ListedArea entry by entry: comment flag, description,
// name, date text and size text of each pair.
void expectSameEntries(const FileList& list, const ListedArea& listed, bool americanDate) {
    // ASSERT rather than EXPECT, because the loop indexes listed.entries by the list's size, so a
    // shorter listing would be read past its end.
    ASSERT_EQ(listed.entries.size(), list.entries.size());
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const FileEntry& entry = list.entries[i];
        const ListedEntry& record = listed.entries[i];
        EXPECT_EQ(record.comment, entry.isComment());
        EXPECT_EQ(record.description, entry.description.view());
        // Comment entries carry no file, so names are compared only for file entries, with the
        // record's name passed through fillName first.
        if (!entry.isComment()) {
            EXPECT_EQ(fileNameOf(fillName(record.name)), fileNameOf(entry.name));
        }
        // Both sides render the date in the configured order, so the check holds with
        // American_date on or off.
        EXPECT_EQ(listedDateText(record, americanDate), entry.dateText.view());
        EXPECT_EQ(listedSizeText(record), entry.sizeText.view());
    }
}

struct ListCase {
    const char* what;
    std::string_view bytes;
};

// Each case aims at a parsing edge: duplicates in differing case, extended lines with and without
// an owner, paths with directories, no final line end, bare line feeds, a Ctrl-Z end mark, long
// names and flags.
const ListCase kCases[] = {
    {"plain lines, comments and blanks",
     "FOO.ZIP  A foo\r\n\r\n-- a comment\r\n\tTAB.ZIP tab first\r\nbar.arj bar\r\n"},
    {"a name listed twice takes its file once, in any case",
     "foo.zip first\r\nFOO.ZIP again\r\nmixed.txt spelt as the directory\r\n"},
    {"extended lines after a file, a wildcard line and a comment",
     "FOO.ZIP foo\r\n | more\r\n |and more\r\n*.TXT texts\r\n | for all\r\n- c\r\n | c2\r\n"},
    {"an extended line with nothing to continue", " | alone\r\nFOO.ZIP foo\r\n"},
    {"names with a directory, from the root and cut short",
     "SUB/deep.gif deep\r\n/no/such/file.zip gone\r\nSUB\\..\\FOO.ZIP climbs\r\nlonely"},
    {"bare line feeds, doubled carriage returns and an end mark",
     "FOO.ZIP lf\nbar.arj crcr\r\r\n*.nothing none\n\x1a"},
    {"listing flags and long names",
     "A_VERY_LONG_NAME.ZIP /Tflagged\r\nFOO.ZIP   spaced   out  \r\n"},
};

TEST(ListedArea, ReadsEveryEntryAsThePaneListDoes) {
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.what);
        AreaFixture area;
        // With '|' as the mark, lines such as " | more" count as continuations.
        area.config.ExtendedDesc = '|';
        // At 2048 bytes, FOO.ZIP gets a size text unlike the tiny files.
        area.tree.write("files/FOO.ZIP", std::string(2048, 'f'));
        area.tree.write("files/bar.arj", "bar");
        // Two names that differ only in case, so the listing must pick the file the pane picks for
        // mixed.txt.
        area.tree.write("files/MIXED.TXT", "upper");
        area.tree.write("files/mixed.txt", "lower");
        area.tree.write("files/read.txt", "r");
        area.tree.write("files/TAB.ZIP", "t");
        area.tree.write("files/A_VERY_LONG_NAME.ZIP", "long");
        area.tree.write("files/SUB/deep.gif", "deep");
        area.writeList(c.bytes);
        // area.read fills area.list from the same bytes that readListedArea then reads for area 0.
        area.read();
        ListedArea listed;
        readListedArea(listed, 0, area.areas, area.config, area.messages);
        EXPECT_EQ(listed.readError, 0);
        expectSameEntries(area.list, listed, area.config.American_date);
    }
}

TEST(ListedArea, AnUnreadableListGivesOneEmptyCommentAndIsReported) {
    AreaFixture area;
    // A directory in place of files.bbs makes the list unreadable while leaving the path in place.
    area.tree.makeDirectory("files/files.bbs");
    ListedArea listed;
    readListedArea(listed, 0, area.areas, area.config, area.messages);
    EXPECT_NE(listed.readError, 0);
    ASSERT_EQ(listed.entries.size(), 1u);
    EXPECT_TRUE(listed.entries[0].comment);
    EXPECT_EQ(listed.entries[0].description, "");
    EXPECT_FALSE(area.messages.messages.empty());
}

}  // namespace
}  // namespace quorbel::filelist
