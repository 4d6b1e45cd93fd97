// Reading files.bbs: how each line is classified, what a read-and-save
// without changes gives back, and a list that cannot be read.
#include "filelist/files_bbs_reader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "area_fixture.hpp"
#include "filelist/entry_texts.hpp"

namespace quorbel::filelist {
namespace {

using testing::AreaFixture;

// The numbers are stored exactly as the reader sets them. In the cases below, 4 goes with file
// lines and 2 with comment lines, which are named COMMENTS.
struct Expected {
    std::string name;
    std::string description;
    std::uint8_t status;
};

// One case holds the list text and the extended-description character, where 0 turns extended
// lines into comments. It also holds the expected entries in order. The label becomes the
// instance's name, so each label must be unique and usable as an identifier.
struct ReadCase {
    const char* label;
    std::string text;
    char extendedDesc;
    std::vector<Expected> entries;
};

class ReadingLines : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingLines, ClassifiesEachLine) {
    const ReadCase& c = GetParam();
    AreaFixture area;
    area.config.ExtendedDesc = c.extendedDesc;
    area.writeList(c.text);
    // Each case expects exactly as many entries as it lists; no extra entries may appear.
    ASSERT_EQ(area.read(false), static_cast<std::int32_t>(c.entries.size()));
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        const FileEntry& entry = area.list.entries[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(entry.name, c.entries[i].name);
        EXPECT_EQ(entry.description, c.entries[i].description);
        EXPECT_EQ(entry.status, c.entries[i].status);
        EXPECT_EQ(entry.areaIndex, 0);
        // A comment shows dashes in its size and date columns. A file line with no file on disk
        // shows a blank size and the offline marker.
        if (entry.isComment()) {
            EXPECT_EQ(entry.sizeText, "-------");
            EXPECT_EQ(entry.dateText, "--------");
        } else {
            EXPECT_EQ(entry.sizeText, "       ");
            EXPECT_EQ(entry.dateText, "OFFLINE ");
        }
    }
    // A read by itself marks nothing as changed and shows no message.
    EXPECT_FALSE(area.list.changed);
    EXPECT_TRUE(area.messages.messages.empty());
}

// A 1990-character description after "BIG.ZIP " makes a line of about 2000 characters.
const std::string kLong2000 = std::string(1990, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingLines,
    ::testing::Values(
        ReadCase{
            "PlainLine", "FOO.ZIP   A fine file\r\n", 0, {{"FOO.ZIP      ", "A fine file", 4}}},
        // Found by fuzzing: stray carriage returns at a line's end would
        // come back from a save as line ends of their own.
        ReadCase{"CarriageReturnsEndTheLine",
                 "A.ZIP a\r\r\n+\n\r",
                 '+',
                 {{"A.ZIP        ", "a\n+", 4}, {"COMMENTS     ", " ", 2}}},
        ReadCase{"NameOnlyThenNext",
                 "ONLY.ZIP\nNEXT.ZIP next one\n",
                 0,
                 {{"ONLY.ZIP     ", "", 4}, {"NEXT.ZIP     ", "next one", 4}}},
        ReadCase{"LastLineWithoutNewline",
                 "A.ZIP a\nLASTNAME.ZIP",
                 0,
                 {{"A.ZIP        ", "a", 4}, {"LASTNAME.ZIP ", "", 4}}},
        ReadCase{"Comments",
                 " indented\n-----\n\n",
                 0,
                 {{"COMMENTS     ", " indented", 2},
                  {"COMMENTS     ", "-----", 2},
                  {"COMMENTS     ", " ", 2}}},
        ReadCase{"ExtendedLines",
                 "FOO.ZIP desc\r\n  +more\r\n+third\r\nBAR.ZIP b\r\n",
                 '+',
                 {{"FOO.ZIP      ", "desc\n  +more\n+third", 4}, {"BAR.ZIP      ", "b", 4}}},
        ReadCase{"ExtendedLineOfAComment",
                 "-- top --\n+ under it\n",
                 '+',
                 {{"COMMENTS     ", "-- top --\n+ under it", 2}}},
        ReadCase{"ExtendedLineFirstStaysALine",
                 "+ orphan\nA.ZIP a\n",
                 '+',
                 {{"COMMENTS     ", "+ orphan", 2}, {"A.ZIP        ", "a", 4}}},
        ReadCase{"NoExtendedDescMakesComment",
                 "FOO.ZIP desc\n  +more\n",
                 0,
                 {{"FOO.ZIP      ", "desc", 4}, {"COMMENTS     ", "  +more", 2}}},
        // A file entry without a name would be written back as blanks and
        // the description, losing the tab: the line is kept as a comment.
        ReadCase{"TabFirstIsKeptAsAComment",
                 "\tdesc after tab\n\x0b\n",
                 0,
                 {{"COMMENTS     ", "\tdesc after tab", 2}, {"COMMENTS     ", "\x0b", 2}}},
        ReadCase{"TabAfterName", "FOO.ZIP\t\tdesc\n", 0, {{"FOO.ZIP      ", "desc", 4}}},
        ReadCase{"NameBeginningWithCommentsIsAFile",
                 "COMMENTS.TXT what\n",
                 0,
                 {{"COMMENTS.TXT ", "what", 4}}},
        ReadCase{"LongNameGetsNoFill",
                 "VERYLONGFILENAME.ZIP d\n",
                 0,
                 {{"VERYLONGFILENAME.ZIP", "d", 4}}},
        ReadCase{"RelativeDirectoryFillsFinalPart",
                 "SUB\\A.ZIP d\n",
                 0,
                 {{"SUB\\A.ZIP        ", "d", 4}}},
        ReadCase{"AbsoluteDosNameNormalised",
                 "c:/files/./old/../new/X.ZIP d\n",
                 0,
                 {{"c:\\files\\new\\X.ZIP        ", "d", 4}}},
        ReadCase{"AbsoluteUnixNameNormalised",
                 "\\srv\\\\bbs\\X.ZIP d\n",
                 0,
                 {{"/srv/bbs/X.ZIP        ", "d", 4}}},
        ReadCase{"UnmatchedWildcardIsOneOfflineEntry",
                 "*.ZIP  all zips\n",
                 0,
                 {{"*.ZIP        ", "all zips", 4}}},
        ReadCase{"LineOf2000CharactersIsOneEntry",
                 "BIG.ZIP " + kLong2000 + "\nNEXT.ZIP n\n",
                 0,
                 {{"BIG.ZIP      ", kLong2000, 4}, {"NEXT.ZIP     ", "n", 4}}},
        ReadCase{"EmptyFile", "", 0, {}},
        // A DOS editor's Ctrl-Z as the last byte is the file's end mark.
        ReadCase{"DosEndMarkAfterTheLastLineIsNoEntry",
                 "A.ZIP a\r\n\x1a",
                 0,
                 {{"A.ZIP        ", "a", 4}}},
        ReadCase{"DosEndMarkEndingTheLastLineIsNoPartOfIt",
                 "A.ZIP a\r\nB.ZIP b\x1a",
                 0,
                 {{"A.ZIP        ", "a", 4}, {"B.ZIP        ", "b", 4}}},
        ReadCase{"DosEndMarkAloneIsAnEmptyList", "\x1a", 0, {}},
        // The BBS appends uploads after the mark: the mark moved, the lines
        // after it are entries.
        ReadCase{"LinesAppendedAfterTheEndMarkAreEntries",
                 "A.ZIP a\r\n\x1a"
                 "CZ1.ZIP first upload\r\nCZ2.ZIP second\r\n",
                 0,
                 {{"A.ZIP        ", "a", 4},
                  {"CZ1.ZIP      ", "first upload", 4},
                  {"CZ2.ZIP      ", "second", 4}}},
        ReadCase{"EndMarkOnALineOfItsOwnBeforeAppendedLines",
                 "A.ZIP a\r\n\x1a\r\nCZ1.ZIP up\r\n",
                 0,
                 {{"A.ZIP        ", "a", 4}, {"CZ1.ZIP      ", "up", 4}}},
        ReadCase{
            "CtrlZBeforeTheLastByteIsText", "A.ZIP a\x1a\r\n", 0, {{"A.ZIP        ", "a\x1a", 4}}}),
    [](const auto& info) { return std::string(info.param.label); });

// When the listed files exist, a read followed by a save gives the text back byte for byte in both
// line-end styles. The backup files.bkp receives the text as it stood before the save.
TEST(ReadingFilesBbs, ReadAndSaveReproducesEveryKindOfLine) {
    // Lines already in the written layout: comments, extended lines, plain
    // lines with the name filled to 13, a long name, an offline entry and a
    // wildcard line that matches files.
    const std::vector<std::string> lines = {
        "-------- Uploads --------",
        " an indented comment",
        "ARCHIVE.ZIP   The first archive",
        "  +its extended line",
        "+ and another",
        "README.TXT    Read me",
        "MISSING.ARJ   Not on disk",
        "LONGERFILENAME.LZH Long name",
        "*.GIF  pictures of the month",
        "NODESC.ZIP    ",
        "----",
    };
    // Each line-end style gets its own fresh area.
    for (const char* lineEnd : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        AreaFixture area;
        area.config.ExtendedDesc = '+';
        // Both a.gif and b.GIF match *.GIF, so the wildcard line becomes two members and must
        // still be written only once.
        for (const char* file :
             {"ARCHIVE.ZIP", "README.TXT", "LONGERFILENAME.LZH", "a.gif", "b.GIF"}) {
            area.tree.write(std::string("files/") + file, "data");
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line + lineEnd;
        }
        area.writeList(text);
        area.read();
        // The save has to write, and what it writes has to equal the input.
        ASSERT_EQ(area.save(), ListSaved::kYes);
        EXPECT_EQ(area.listBytes(), text);
        EXPECT_EQ(area.tree.read("files/files.bkp"), text);
    }
}

// The three members of a wildcard group share one description, with the extended lines joined by
// newlines. Editing one member gives it its own copy, and the others keep the original text.
TEST(ReadingFilesBbs, WildcardMembersShareOneDescriptionUntilOneChanges) {
    AreaFixture area;
    area.config.ExtendedDesc = '+';
    for (const char* file : {"a.gif", "b.gif", "c.gif"}) {
        area.tree.write(std::string("files/") + file, "data");
    }
    const std::string text = "*.GIF  pictures\r\n+ first extended\r\n+ second extended\r\n";
    area.writeList(text);
    ASSERT_EQ(area.read(), 3);
    const auto& entries = area.list.entries;
    // The blank after the pattern's two-blank gap stays in the description. The line ends inside
    // it are plain newlines, even though the file uses CR LF.
    EXPECT_EQ(entries[0].description, " pictures\n+ first extended\n+ second extended");
    EXPECT_TRUE(entries[1].description.sharesTextWith(entries[0].description));
    EXPECT_TRUE(entries[2].description.sharesTextWith(entries[0].description));

    // Changing one member leaves the others' text alone.
    area.list.entries[1].description += " (edited)";
    // entries is a const reference to the same vector, so it sees the edit.
    EXPECT_FALSE(entries[1].description.sharesTextWith(entries[0].description));
    EXPECT_EQ(entries[2].description, " pictures\n+ first extended\n+ second extended");
    ASSERT_EQ(area.save(), ListSaved::kYes);
    // The unedited first member writes the group's line, so the edit to the second member does not
    // reach the file.
    EXPECT_EQ(area.listBytes(), text);
}

// The save puts the text into its written form. Names are filled to 13 columns and a tab becomes
// that fill. An empty line becomes a comment of one blank, a name-only line keeps its fill, and an
// unmatched wildcard is filled like a name.
TEST(ReadingFilesBbs, ReadAndSaveNormalisesAsDesigned) {
    AreaFixture area;
    area.writeList(
        "FOO.ZIP  two blanks\n\nBAR.ZIP\tafter a tab\nNONE.ZIP\n*.QQQ   nothing matches\n");
    area.read();
    ASSERT_EQ(area.save(), ListSaved::kYes);
    EXPECT_EQ(area.listBytes(),
              "FOO.ZIP       two blanks\n"
              " \n"
              "BAR.ZIP       after a tab\n"
              "NONE.ZIP      \n"
              "*.QQQ         nothing matches\n");
    // Read and saved again, nothing changes any more.
    const std::string once = area.listBytes();
    // A second read and save of the written form must change nothing, so the form is stable.
    area.read();
    static_cast<void>(area.save());
    EXPECT_EQ(area.listBytes(), once);
}

// Upload lines the BBS put after a Ctrl-Z end mark are entries, and the
// save writes the mark once, at the end, as it stood.
TEST(ReadingFilesBbs, EndMarkMovedByAppendsGoesBackToTheEnd) {
    // Each case gives the bytes on disk at the time of the read and the bytes expected after the
    // save.
    struct Case {
        const char* what;
        std::string onDisk;
        std::string saved;
    };
    const Case cases[] = {
        {"read after the appends",
         "A.ZIP a\r\n\x1a"
         "CZ1.ZIP up\r\n",
         "A.ZIP         a\r\nCZ1.ZIP       up\r\n\x1a"},
        {"appended after the read, mark after the last line", "A.ZIP a\r\n\x1a",
         "A.ZIP         a\r\nCZ1.ZIP up\r\n\x1a"},
        {"appended after the read, mark ending the last line", "A.ZIP a\x1a",
         "A.ZIP         a\r\nCZ1.ZIP up\x1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AreaFixture area;
        const std::string list = area.writeList(c.onDisk);
        area.read();
        // If the text read ended with the mark, an upload line is appended after the read, before
        // the save. The save keeps that line as it stands on disk and puts the mark after it. The
        // mark goes after a line end when it had followed one, and straight after the text when it
        // had ended the last line.
        if (c.onDisk.ends_with('\x1a')) {
            std::ofstream(list, std::ios::app | std::ios::binary) << "CZ1.ZIP up\r\n";
        }
        // A line appended after the read is not part of the list: one entry then, and two when the
        // upload was already on disk at read time.
        ASSERT_EQ(area.list.count(), c.onDisk.ends_with('\x1a') ? 1 : 2);
        // Setting changed makes the save write although nothing was edited.
        area.list.changed = true;
        ASSERT_EQ(area.save(), ListSaved::kYes);
        EXPECT_EQ(area.listBytes(), c.saved);
    }
}

// Only the first line decides the line-end style. A first line ending in LF means every line is
// saved with LF, including B's line, which had CR LF.
TEST(ReadingFilesBbs, LineEndsFollowTheFirstLine) {
    AreaFixture area;
    area.writeList("A.ZIP a\nB.ZIP b\r\n");
    area.read(false);
    EXPECT_FALSE(area.list.crlf);
    static_cast<void>(area.save());
    // The save fills the names to 13 characters.
    EXPECT_EQ(area.listBytes(), "A.ZIP         a\nB.ZIP         b\n");

    area.writeList("A.ZIP a\r\nB.ZIP b\n");
    area.read(false);
    EXPECT_TRUE(area.list.crlf);
}

// A description of more than 5000 characters is read whole, and its line is written back
// unchanged.
TEST(ReadingFilesBbs, LineOf5000CharactersSurvivesReadAndSave) {
    AreaFixture area;
    std::string description;
    // Whole words are added until the text reaches 5000 characters; the trailing blank is part of
    // the description.
    for (int i = 0; description.size() < 5000; ++i) {
        description += "word" + std::to_string(i) + ' ';
    }
    const std::string text = "HUGE.ZIP      " + description + "\r\nAFTER.ZIP     after\r\n";
    area.writeList(text);
    ASSERT_EQ(area.read(), 2);
    EXPECT_EQ(area.list.entries[0].description, description);
    static_cast<void>(area.save());
    EXPECT_EQ(area.listBytes(), text);
}

// The list path names a file that does not exist. The read gives one placeholder comment with an
// empty description and a total of "(0k)", without the leading blank a read list has. readError is
// set, and one message of four lines is shown for kMessageMs: a headline, the list path, the
// download directory and the list path again.
TEST(ReadingFilesBbs, UnreadableListGivesPlaceholderAndFourLines) {
    AreaFixture area;
    area.areas[0].listPath = area.tree.path("lists/AREA1.LST");
    ASSERT_EQ(area.read(), 1);
    ASSERT_EQ(area.list.count(), 1);
    const FileEntry& entry = area.list.entries[0];
    EXPECT_EQ(entry.name, "COMMENTS     ");
    EXPECT_EQ(entry.status, kComment);
    EXPECT_EQ(entry.description, "");
    EXPECT_EQ(area.list.totalText, "(0k)");
    EXPECT_NE(area.list.readError, 0);
    ASSERT_EQ(area.messages.messages.size(), 1u);
    const auto& shown = area.messages.messages[0];
    EXPECT_EQ(shown.lines,
              (std::vector<std::string>{"the files.bbs for area UPLOADS could not be opened",
                                        area.tree.path("lists/AREA1.LST"), area.tree.path("files"),
                                        area.tree.path("lists/AREA1.LST")}));
    EXPECT_EQ(shown.wait, kMessageMs);

    // Saving it where there was no list makes one holding one empty line.
    area.areas[0].listPath.clear();
    // With the list path cleared the read again finds no list. The single placeholder comment is
    // then saved as one empty line ended with CR LF.
    area.read();
    area.list.changed = true;
    EXPECT_EQ(area.save(), ListSaved::kYes);
    EXPECT_EQ(area.listBytes(), "\r\n");
}

// A FIFO stands where the list belongs. The read must not block opening it; it refuses the FIFO as
// not a regular file. The message then has five lines, the last one giving the area, the path and
// the reason.
TEST(ReadingFilesBbs, ListThatIsNoRegularFileIsNotReadAndTheReasonIsGiven) {
    AreaFixture area;
    const std::string list = area.tree.path("files/files.bbs");
    ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0);
    ASSERT_EQ(area.read(), 1) << "a FIFO is not waited on";
    EXPECT_NE(area.list.readError, 0);
    ASSERT_EQ(area.messages.messages.size(), 1u);
    const auto& lines = area.messages.messages[0].lines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "the files.bbs for area UPLOADS could not be opened");
    EXPECT_EQ(lines[4], "Area UPLOADS, " + list + ": Not a regular file");
}

// A list larger than MaxListSize is no real list: it is reported, read by
// nobody and saved over by nobody; one of the size allowed is read.
TEST(ReadingFilesBbs, ListLargerThanMaxListSizeIsReportedAndLeftAlone) {
    AreaFixture area;
    // MaxListSize is counted in MiB, as the message text "(1 MiB)" shows.
    area.config.MaxListSize = 1;
    const std::string line = "A.ZIP a\r\n";
    // A line followed by blanks makes exactly 1 MiB (1 << 20 bytes). It is read without an error,
    // so a list at the limit is allowed.
    const std::string fits = std::string(std::size_t{1} << 20, ' ').replace(0, line.size(), line);
    const std::string list = area.writeList(fits);
    area.read();
    EXPECT_EQ(area.list.readError, 0);
    EXPECT_TRUE(area.messages.messages.empty());

    area.writeList(fits + "B.ZIP b\r\n");
    // One more line goes past the limit. The read gives a single entry, readError becomes EFBIG,
    // and a three-line message names the list.
    ASSERT_EQ(area.read(), 1);
    EXPECT_EQ(area.list.readError, EFBIG);
    ASSERT_EQ(area.messages.messages.size(), 1u);
    EXPECT_EQ(
        area.messages.messages[0].lines,
        (std::vector<std::string>{"the files.bbs for area UPLOADS is too large",
                                  "It is left alone: larger than MaxListSize (1 MiB)", list}));
    area.list.changed = true;
    // Even with changed set, the save refuses: the file keeps its bytes and no backup is made.
    EXPECT_EQ(area.save(), ListSaved::kNo);
    EXPECT_EQ(area.listBytes(), fits + "B.ZIP b\r\n");
    EXPECT_FALSE(std::filesystem::exists(area.tree.path("files/files.bkp")));
}

// A large list is read a piece at a time: the entries, the line ends, the
// end mark and the identity are those of the whole text read at once, also
// where an extended line or a wildcard line's continuation meets the end of
// a piece.
TEST(ReadingFilesBbs, LargeListReadInPiecesGivesWhatTheWholeTextGives) {
    // The text grows past 13 MiB (13 << 20), with zero to three extended lines after each file
    // line. Every 97th line adds either an A*.GIF group with an extended line, which matches
    // A1.GIF and A2.GIF, or a section comment. The even and odd values of i choose between the
    // two.
    for (const bool endMark : {false, true}) {
        SCOPED_TRACE(endMark ? "with an end mark" : "without an end mark");
        AreaFixture area;
        area.config.ExtendedDesc = '+';
        area.tree.write("files/A1.GIF", "x");
        area.tree.write("files/A2.GIF", "y");
        std::string text = "FIRST.ZIP first\n";
        for (int i = 0; text.size() < (std::size_t{13} << 20); ++i) {
            const std::string n = std::to_string(i);
            text += "F" + n + ".ZIP description " + n + "\n";
            for (int k = 0; k < i % 4; ++k) {
                text += "  + extended " + std::to_string(k) + " of " + n + "\n";
            }
            if (i % 97 == 0) {
                text += i % 2 == 0 ? "A*.GIF pictures\n + of the group\n" : "-- section --\n";
            }
        }
        if (endMark) {
            text += "\x1a";
        }
        area.writeList(text);
        area.read();
        EXPECT_EQ(area.list.readError, 0);

        // The comparison list is built from one parse of the whole string, using a listing of the
        // same download directory, so both reads merge against the same files.
        FileList whole;
        whole.areaIndex = 0;
        filelist::DirectoryListing listing;
        listing.files(area.areas[0], area.config);
        filelist::parseFilesBbs(text, whole, area.areas[0], area.config, listing);
        EXPECT_EQ(area.list.count(), whole.count());
        // The text uses only LF, so the list must not be marked as CR LF.
        EXPECT_EQ(area.list.crlf, false);
        EXPECT_EQ(area.list.endMark, whole.endMark);
        EXPECT_TRUE(filelist::fileListText(area.list) == filelist::fileListText(whole));
        // The recorded source size and hash cover the whole file, not just the last piece read.
        EXPECT_EQ(area.list.source.size, text.size());
        EXPECT_EQ(area.list.source.hash, platform::contentHash(text));
    }
}

// A new read throws away the previous list's entries, marks and changed flag.
TEST(ReadingFilesBbs, ReadingReplacesTheOldList) {
    AreaFixture area;
    area.writeList("A.ZIP a\nB.ZIP b\n");
    area.read();
    area.list.marks = {1};
    area.list.changed = true;
    area.writeList("C.ZIP c\n");
    ASSERT_EQ(area.read(), 1);
    EXPECT_EQ(area.list.entries[0].name, "C.ZIP        ");
    EXPECT_TRUE(area.list.marks.empty());
    EXPECT_FALSE(area.list.changed);
}

// The adopt hook runs during a read only when AutoAdopt is on and there is exactly one area. After
// the hook has added an entry, the list counts as changed.
TEST(ReadingFilesBbs, AutoAdoptRunsOnlyForASingleArea) {
    AreaFixture area;
    area.writeList("A.ZIP a\n");
    int calls = 0;
    ReadHooks hooks;
    hooks.adoptOrphans = [&calls](FileList& list) {
        ++calls;
        list.entries.push_back(makeCommentEntry(" adopted", list.areaIndex));
        return 1;
    };
    area.config.AutoAdopt = true;
    readFileList(area.list, 0, true, area.areas, area.config, area.messages, hooks);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(area.list.changed);

    // With a second area, a copy of the first, the hook is not called and the list is read
    // unchanged.
    area.areas.push_back(area.areas[0]);
    readFileList(area.list, 0, true, area.areas, area.config, area.messages, hooks);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(area.list.changed);

    area.areas.pop_back();
    // With AutoAdopt off and a single area, the hook is not called either.
    area.config.AutoAdopt = false;
    readFileList(area.list, 0, true, area.areas, area.config, area.messages, hooks);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quorbel::filelist
