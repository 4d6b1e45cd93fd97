/*
 * Tests the parsers that turn area files into AreaTable entries, and resolveAreaPath, which they
 * use to resolve relative paths. Record builds a fixed-length, zero-filled byte record and writes
 * texts and little-endian 16-bit numbers at the offsets each parser reads. maximusRecord,
 * loraRecord and sbbsRecord place fields at those offsets, so the binary parsers can be driven
 * record by record. parseGenericAreas reads plain text instead, and its cases are given as literal
 * strings.
 */
#include "core/area_loaders.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorbel {
namespace {

// A record of `length` zero bytes to put texts and numbers into.
struct Record {
    // Zero-filling means every text shorter than its field is followed by a NUL, which is where
    // the parsers stop reading it.
    explicit Record(std::size_t length) : bytes(length, '\0') {}
    // No terminator is written; the zero fill supplies it. Replacing exactly value.size() bytes
    // keeps the record's length, provided offset plus the text's size stays inside the record.
    Record& text(std::size_t offset, std::string_view value) {
        bytes.replace(offset, value.size(), value);
        return *this;
    }
    // Low byte first: 800 (0x0320) is stored as 0x20 then 0x03.
    Record& u16(std::size_t offset, std::uint16_t value) {
        bytes[offset] = static_cast<char>(value & 0xff);
        bytes[offset + 1] = static_cast<char>(value >> 8);
        return *this;
    }
    std::string bytes;
};

// The record's own length goes at offset 4; name, download directory, list path and title go at 8,
// 398, 638 and 718.
Record maximusRecord(std::size_t length, std::string_view name, std::string_view directory,
                     std::string_view list, std::string_view title) {
    Record record(length);
    record.u16(4, static_cast<std::uint16_t>(length));
    record.text(8, name).text(398, directory).text(638, list).text(718, title);
    return record;
}

// The record whose directory is empty is skipped, so three records give two areas. The trailing
// backslash is cut from the directory, but the list path is kept as written.
TEST(MaximusAreas, RecordsWithADownloadPathAreAreas) {
    const std::string file =
        maximusRecord(900, "NEW", "C:\\FILES\\NEW\\", "", "New uploads").bytes +
        maximusRecord(900, "EMPTY", "", "", "No path").bytes +
        maximusRecord(900, "UTIL", "C:\\FILES\\UTIL\\", "C:\\LISTS\\UTIL.BBS", "Utilities").bytes;
    const AreaTable areas = parseMaximusAreas(file);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].areaName, "NEW");
    EXPECT_EQ(areas[0].downloadDir, "C:\\FILES\\NEW");
    EXPECT_EQ(areas[0].listPath, "");
    EXPECT_EQ(areas[0].areaTitle, "New uploads");
    EXPECT_EQ(areas[1].areaName, "UTIL");
    EXPECT_EQ(areas[1].listPath, "C:\\LISTS\\UTIL.BBS");
    EXPECT_FALSE(areas[1].backedUp);
}

TEST(MaximusAreas, TruncatedLastRecordIsNotRead) {
    std::string file = maximusRecord(900, "ONE", "/f/one/", "", "").bytes +
                       maximusRecord(900, "TWO", "/f/two/", "", "").bytes;
    // 900 + 799 bytes: the second record lacks one byte of the 800 the parser needs, so only the
    // first is read.
    file.resize(900 + 799);
    const AreaTable areas = parseMaximusAreas(file);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].downloadDir, "/f/one");
}

TEST(MaximusAreas, ShortFileHasNoAreas) {
    // 799 bytes cannot hold even one record.
    EXPECT_TRUE(parseMaximusAreas(std::string(799, 'x')).empty());
}

TEST(MaximusAreas, RecordLengthZeroReadsTheFirstRecordOnly) {
    Record first = maximusRecord(800, "ONLY", "/f/only/", "", "");
    // A stored length of 0 cannot step to a next record, so only the first record of the two is
    // read.
    first.u16(4, 0);
    const AreaTable areas = parseMaximusAreas(first.bytes + first.bytes);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].areaName, "ONLY");
}

TEST(MaximusAreas, RecordLengthShorterThanARecordReadsTheFirstRecordOnly) {
    struct Case {
        std::uint16_t length;
        std::size_t areas;
    };
    // 200 KB of file: a length of 1 would otherwise make an area of nearly
    // every byte, with paths cut out of the middle of other fields.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{799, 1}, Case{800, 250}}) {
        SCOPED_TRACE(c.length);
        Record first = maximusRecord(800, "ONLY", "/f/only/", "", "");
        first.u16(4, c.length);
        std::string file;
        for (int i = 0; i < 250; ++i) {
            file += first.bytes;
        }
        EXPECT_EQ(parseMaximusAreas(file).size(), c.areas);
    }
}

TEST(MaximusAreas, OverlongTextsAreCutToTheirFields) {
    // No NUL anywhere: every text runs to the record's end and is cut.
    Record record(800);
    std::fill(record.bytes.begin(), record.bytes.end(), 'x');
    // Only offsets 4 and 5 hold the length; all other bytes stay 'x', so no field ends with a NUL.
    record.u16(4, 800);
    const AreaTable areas = parseMaximusAreas(record.bytes);
    ASSERT_EQ(areas.size(), 1u);
    // Each text is cut one byte short of a round size, as 39 and 79.
    EXPECT_EQ(areas[0].areaName.size(), 39u);
    EXPECT_EQ(areas[0].areaTitle.size(), 79u);
    EXPECT_EQ(areas[0].downloadDir.size(), 79u);
    EXPECT_EQ(areas[0].listPath.size(), 79u);
}

// Title at 0, a signed 16-bit area number at 70, directory at 112, list at 152, in a 640-byte
// record.
Record loraRecord(std::int16_t number, std::string_view title, std::string_view directory,
                  std::string_view list) {
    Record record(640);
    record.text(0, title).u16(70, static_cast<std::uint16_t>(number));
    record.text(112, directory).text(152, list);
    return record;
}

TEST(LoraAreas, NumberNamesTheAreaAndPathsResolveAgainstBbsDir) {
    // The trailing 100 bytes are less than a record and are ignored. -3 is stored as 0xFFFD and
    // read back signed.
    const std::string file = loraRecord(12, "Games", "FILES\\NEW\\", "LISTS\\NEW.BBS").bytes +
                             loraRecord(-3, "Root", "\\FILES\\NEW", "").bytes +
                             loraRecord(7, "Other", "D:\\FILES", "").bytes + std::string(100, 'x');
    const AreaTable areas = parseLoraAreas(file, "C:\\BBS");
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0].areaName, "12");
    EXPECT_EQ(areas[0].areaTitle, "Games");
    // A relative path is joined to bbsDir with a backslash; a path starting with a backslash keeps
    // only bbsDir's drive, and one with its own drive keeps it.
    EXPECT_EQ(areas[0].downloadDir, "C:\\BBS\\FILES\\NEW");
    EXPECT_EQ(areas[0].listPath, "C:\\BBS\\LISTS\\NEW.BBS");
    EXPECT_EQ(areas[1].areaName, "-3");
    EXPECT_EQ(areas[1].downloadDir, "C:\\FILES\\NEW");
    EXPECT_EQ(areas[1].listPath, "");
    EXPECT_EQ(areas[2].downloadDir, "D:\\FILES");
}

// A 253-byte record: title at 1, directory at 62, list at 156.
Record sbbsRecord(std::string_view title, std::string_view directory, std::string_view list) {
    Record record(253);
    record.text(1, title).text(62, directory).text(156, list);
    return record;
}

TEST(SbbsAreas, PositionNamesTheAreaAndStarMeansNoList) {
    std::string file;
    for (int i = 0; i < 3; ++i) {
        file += sbbsRecord("Area", "files", "lists/a.bbs").bytes;
    }
    file += sbbsRecord("Fourth", "/srv/files/four/", "*whatever").bytes;
    // The fifth record is one byte short and is not read; the area name is the zero-based
    // position, so the fourth area is "3".
    file += std::string(252, 'x');  // truncated fifth record
    const AreaTable areas = parseSbbsAreas(file, "/srv/bbs");
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_EQ(areas[0].downloadDir, "/srv/bbs/files");
    EXPECT_EQ(areas[0].listPath, "/srv/bbs/lists/a.bbs");
    EXPECT_EQ(areas[3].areaName, "3");
    EXPECT_EQ(areas[3].areaTitle, "Fourth");
    EXPECT_EQ(areas[3].downloadDir, "/srv/files/four");
    // A list path starting with '*' gives no list path.
    EXPECT_EQ(areas[3].listPath, "");
}

TEST(GenericAreas, TheDesignExample) {
    // Lines before AREACOUNT are ignored; the keyword matches in lower case and after leading
    // blanks. Words are split on runs of blanks, the title is the rest of the line with the CR
    // dropped, and the empty line between areas is skipped.
    const AreaTable areas = parseGenericAreas(
        "; my areas\nanything else\n  areacount 2\nZIPS C:\\FILES\\ZIPS\\ C:\\BBS\\ZIPS.LST  "
        "Compressed uploads\r\n\nGAMES C:\\FILES\\GAMES\n");
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].areaName, "ZIPS");
    EXPECT_EQ(areas[0].downloadDir, "C:\\FILES\\ZIPS");
    EXPECT_EQ(areas[0].listPath, "C:\\BBS\\ZIPS.LST");
    EXPECT_EQ(areas[0].areaTitle, "Compressed uploads");
    EXPECT_EQ(areas[1].areaName, "GAMES");
    EXPECT_EQ(areas[1].listPath, "");
    EXPECT_EQ(areas[1].areaTitle, "");
}

TEST(GenericAreas, CountsAndOddLines) {
    struct Case {
        const char* text;
        std::size_t areas;
    };
    const Case cases[] = {
        {"A /a\nB /b\n", 0},                    // no AREACOUNT
        {"AREACOUNT 0\nA /a\n", 0},             // a count of 0
        {"AREACOUNT 5\nA /a\nB /b\n", 2},       // fewer lines than the count
        {"AREACOUNT 2\nA /a\n   \nB /b\n", 2},  // a line of blanks is an area
        {"AREACOUNT 1\n\n\nA /a\nB /b\n", 1},   // empty lines do not count
        {"AREACOUNT -4\nA /a\n", 0},            // a negative count is none
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseGenericAreas(c.text).size(), c.areas) << c.text;
    }
}

TEST(GenericAreas, TabsSeparateWordsAndLongTitlesAreCut) {
    // Tabs split the words as blanks do; the 100-character title is cut to 79.
    const AreaTable areas = parseGenericAreas("AREACOUNT 1\nNEW\t/srv/new/\t/srv/lists/new.bbs\t" +
                                              std::string(100, 't'));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].downloadDir, "/srv/new");
    EXPECT_EQ(areas[0].listPath, "/srv/lists/new.bbs");
    EXPECT_EQ(areas[0].areaTitle, std::string(79, 't'));
}

TEST(ResolveAreaPath, Table) {
    struct Case {
        const char* path;
        const char* bbsDir;
        const char* expected;
    };
    // A '/' bbsDir is joined with '/'. "/srv/files" stays as it is under a drive bbsDir, and
    // "\\FILES" stays as it is under "/srv/bbs". An empty path stays empty.
    const Case cases[] = {
        {"FILES\\NEW", "C:\\BBS", "C:\\BBS\\FILES\\NEW"},
        {"\\FILES\\NEW", "C:\\BBS", "C:\\FILES\\NEW"},
        {"D:\\FILES", "C:\\BBS", "D:\\FILES"},
        {"", "C:\\BBS", ""},
        {"files/new", "/srv/bbs", "/srv/bbs/files/new"},
        {"/srv/files", "C:\\BBS", "/srv/files"},
        {"\\FILES", "/srv/bbs", "\\FILES"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        // resolveAreaPath changes the string it is given rather than returning a new one.
        resolveAreaPath(path, c.bbsDir);
        EXPECT_EQ(path, c.expected) << c.path << " in " << c.bbsDir;
    }
}

}  // namespace
}  // namespace quorbel
