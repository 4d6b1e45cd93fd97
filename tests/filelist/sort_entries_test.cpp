// Sorting by name, date and size in both directions, over chosen slots.
#include "filelist/sort_entries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "filelist/entry_texts.hpp"

namespace quorbel::filelist {
namespace {

// Only the exact date text "OFFLINE " (upper case, trailing space) sets kOffline; any other text,
// "offline " included, leaves kPresent. The raw name goes to description because name passes
// through fillName.
FileEntry entry(const std::string& name, const std::string& date, const std::string& size) {
    FileEntry e;
    e.name = fillName(name);
    e.dateText = date;
    e.sizeText = size;
    e.status = date == "OFFLINE " ? kOffline : kPresent;
    e.description = name;  // tells the records apart after moving
    return e;
}

// Pointers into entries, one per record and in the same order. They stay valid only while the
// vector is not resized, and no test resizes it between building the slots and sorting.
std::vector<FileEntry*> allSlots(std::vector<FileEntry>& entries) {
    std::vector<FileEntry*> slots;
    for (FileEntry& e : entries) {
        slots.push_back(&e);
    }
    return slots;
}

// Reads the order back through description, which holds the text given to entry() unchanged.
std::vector<std::string> order(const std::vector<FileEntry>& entries) {
    std::vector<std::string> result;
    for (const FileEntry& e : entries) {
        result.push_back(e.description);
    }
    return result;
}

// One parameterised case. The sign of key sets the direction (kSortByName ascending, -kSortByName
// descending), americanDate picks month/day or day/month reading, and label names the generated
// test through the lambda at the end.
struct SortCase {
    const char* label;
    int key;
    bool americanDate;
    std::vector<FileEntry> entries;
    std::vector<std::string> expected;
};

class SortingKeys : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortingKeys, PutsEntriesInOrder) {
    // Copied from the parameter, so sorting moves this case's own records and never the shared
    // tables.
    SortCase c = GetParam();
    sortEntries(allSlots(c.entries), c.key, c.americanDate);
    EXPECT_EQ(order(c.entries), c.expected);
}

// _X.ZIP leads ascending, so the underscore sorts before every letter. C:\DIR\AA.ZIP sorts as
// AA.ZIP, between A.ZIP and AB.ZIP. In NameDown a.zip still precedes A.ZIP: equal names keep their
// input order in both directions rather than being reversed.
const std::vector<FileEntry> kNames = {entry("AB.ZIP", "", ""), entry("a.zip", "", ""),
                                       entry("b.arj", "", ""),  entry("A.ZIP", "", ""),
                                       entry("_X.ZIP", "", ""), entry("C:\\DIR\\AA.ZIP", "", "")};
// Two-digit years: 80 to 99 are 1980 to 1999, 00 to 79 are 2000 to 2079.
const std::vector<FileEntry> kDates = {
    entry("D1", "01/01/95", ""), entry("OFF1", "OFFLINE ", ""), entry("D2", "12/31/94", ""),
    entry("D3", "01/01/00", ""), entry("D4", "12/31/99", ""),   entry("OFF2", "offline ", ""),
    entry("D5", "02/01/95", ""), entry("D6", "01/01/95", ""),   entry("D7", "06/30/79", ""),
    entry("D8", "01/01/80", ""), entry("D9", "12/13/26", "")};
// Read day first: E1 is 1 Feb 1995, E2 is 2 Jan 1995, E3 is 31 Dec 1994, E5 is 1 Jan 2000 and E4
// is 13 Dec 2026, hence E3, E2, E1, E5, E4.
const std::vector<FileEntry> kEuropeanDates = {
    entry("E1", "01/02/95", ""), entry("E2", "02/01/95", ""), entry("E3", "31/12/94", ""),
    entry("E4", "13/12/26", ""), entry("E5", "01/01/00", "")};
// Sizes are right-aligned text. OFF has a blank size and CMT has dashes in both columns; both rank
// below every number in either direction and keep their input order, as the two 20s do.
const std::vector<FileEntry> kSizes = {
    entry("S1", "", "   1000"),   entry("OFF", "OFFLINE ", "       "), entry("S2", "", "     20"),
    entry("BIG", "", "12345678"), entry("CMT", "--------", "-------"), entry("S3", "", "     20")};

// In DateUp the dates run D8 1980, D2 1994, D1 and D6 1995 (D1 stays first both ways), D5 1995, D4
// 1999, D3 2000, D9 2026, D7 2079. OFF2 has status kPresent, yet with OFF1 it leads ascending and
// trails descending.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingKeys,
    ::testing::Values(
        // The dot sorts before letters; case is folded; equal names keep
        // their order; the final component counts.
        SortCase{"NameUp",
                 kSortByName,
                 true,
                 kNames,
                 {"_X.ZIP", "a.zip", "A.ZIP", "C:\\DIR\\AA.ZIP", "AB.ZIP", "b.arj"}},
        SortCase{"NameDown",
                 -kSortByName,
                 true,
                 kNames,
                 {"b.arj", "AB.ZIP", "C:\\DIR\\AA.ZIP", "a.zip", "A.ZIP", "_X.ZIP"}},
        SortCase{"DateUp",
                 kSortByDate,
                 true,
                 kDates,
                 {"OFF1", "OFF2", "D8", "D2", "D1", "D6", "D5", "D4", "D3", "D9", "D7"}},
        SortCase{"DateDown",
                 -kSortByDate,
                 true,
                 kDates,
                 {"D7", "D9", "D3", "D4", "D5", "D1", "D6", "D2", "D8", "OFF1", "OFF2"}},
        SortCase{
            "DateDayMonthYear", kSortByDate, false, kEuropeanDates, {"E3", "E2", "E1", "E5", "E4"}},
        SortCase{"SizeUp", kSortBySize, true, kSizes, {"OFF", "CMT", "S2", "S3", "S1", "BIG"}},
        SortCase{"SizeDown", -kSortBySize, true, kSizes, {"BIG", "S1", "S2", "S3", "OFF", "CMT"}}),
    [](const auto& info) { return std::string(info.param.label); });

// entryInOrder(a, b) holds when a may stand before b. Equal records (offline against offline,
// A.ZIP against a.zip) are therefore in order both ways. A dated record may precede an offline one
// under -kSortByDate but not under kSortByDate.
TEST(SortingEntries, InOrderAgreesWithTheSort) {
    const FileEntry offline = entry("O", "OFFLINE ", "");
    const FileEntry dated = entry("D", "01/01/95", "");
    EXPECT_TRUE(entryInOrder(offline, dated, kSortByDate, true));
    EXPECT_FALSE(entryInOrder(dated, offline, kSortByDate, true));
    EXPECT_TRUE(entryInOrder(offline, offline, kSortByDate, true));
    EXPECT_TRUE(entryInOrder(dated, offline, -kSortByDate, true));
    EXPECT_TRUE(entryInOrder(entry("A.ZIP", "", ""), entry("a.zip", "", ""), kSortByName, true));
    EXPECT_TRUE(entryInOrder(entry("a.zip", "", ""), entry("A.ZIP", "", ""), kSortByName, true));
}

// Only slots 3, 5 and 7 (E, C, A) are sorted. Their records end as A, C, E in those positions
// while H, G, F, D and B stay put, giving H G F A D C B E.
TEST(SortingEntries, MarkedSlotsAmongFixedPositions) {
    std::vector<FileEntry> entries;
    for (const char* name : {"H", "G", "F", "E", "D", "C", "B", "A"}) {
        entries.push_back(entry(name, "", ""));
    }
    sortEntries(std::vector<FileEntry*>{&entries[3], &entries[5], &entries[7]}, kSortByName, true);
    EXPECT_EQ(order(entries), (std::vector<std::string>{"H", "G", "F", "A", "D", "C", "B", "E"}));
}

// Covers one and two records, and a key of 7 that matches no sort constant; under that key the
// already sorted pair A, B comes back unchanged.
TEST(SortingEntries, SmallSetsAndUnknownKeys) {
    std::vector<FileEntry> two = {entry("B", "", ""), entry("A", "", "")};
    sortEntries(allSlots(two), kSortByName, true);
    EXPECT_EQ(order(two), (std::vector<std::string>{"A", "B"}));
    std::vector<FileEntry> one = {entry("Z", "", "")};
    sortEntries(allSlots(one), kSortByName, true);
    EXPECT_EQ(order(one), (std::vector<std::string>{"Z"}));
    sortEntries(allSlots(two), 7, true);
    EXPECT_EQ(order(two), (std::vector<std::string>{"A", "B"}));
}

// The callback passed last runs before any record moves, so seen still holds the input order B, A.
TEST(SortingEntries, WaitsBeforeMovingAnything) {
    std::vector<FileEntry> entries = {entry("B", "", ""), entry("A", "", "")};
    std::vector<std::string> seen;
    sortEntries(allSlots(entries), kSortByName, true, [&] { seen = order(entries); });
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(order(entries), (std::vector<std::string>{"A", "B"}));
}

// Every record ties under each key, so any move would show as a description out of place. The
// three keys run one after another on the same vector.
TEST(SortingEntries, HundredThousandOfflineEntriesKeepTheirOrder) {
    std::vector<FileEntry> entries;
    entries.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        entries.push_back(
            entry(std::string(1, 'F').append(std::to_string(i)), "OFFLINE ", "       "));
    }
    for (const int key : {kSortByDate, -kSortByDate, kSortBySize}) {
        sortEntries(allSlots(entries), key, true);
        for (int i = 0; i < 100000; ++i) {
            ASSERT_EQ(entries[static_cast<std::size_t>(i)].description,
                      std::string(1, 'F').append(std::to_string(i)));
        }
    }
}

// The reference is std::stable_sort with !entryInOrder(b, a), which puts a first only when b may
// not precede a. Ties therefore keep input order, and the fixed seed 7 makes the set the same on
// every run.
TEST(SortingEntries, AgreesWithAStableSortByEntryInOrder) {
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    std::vector<FileEntry> original;
    for (int i = 0; i < 20000; ++i) {
        std::string name;
        for (int k = 0, length = 1 + pick(12); k < length; ++k) {
            // Names are drawn from a few letters in both cases, a dot, an underscore and z, one to
            // 12 long, so many names tie once case is folded.
            name += "aAbB._z"[pick(7)];
        }
        // One date in ten is offline. The others have a month of 10 to 12, a day of 10 to 29 and a
        // year text from 95 upward.
        const std::string date = pick(10) == 0 ? "OFFLINE "
                                               : std::to_string(10 + pick(3)) + "/" +
                                                     std::to_string(10 + pick(20)) + "/" +
                                                     std::to_string(95 + pick(8));
        FileEntry e = entry(name, date, std::to_string(pick(50)));
        // The index replaces the name as description, since random names repeat.
        e.description = std::to_string(i);
        original.push_back(e);
    }
    for (const int key :
         {kSortByName, -kSortByName, kSortByDate, -kSortByDate, kSortBySize, -kSortBySize}) {
        SCOPED_TRACE(key);
        std::vector<FileEntry> sorted = original;
        sortEntries(allSlots(sorted), key, true);
        std::vector<FileEntry> expected = original;
        std::stable_sort(expected.begin(), expected.end(),
                         [key](const FileEntry& a, const FileEntry& b) {
                             return !entryInOrder(b, a, key, true);
                         });
        EXPECT_EQ(order(sorted), order(expected));
    }
}

// The three names agree through SAME_PREFIX_1234 and differ only after it. The bare prefix, being
// shorter, sorts first, then _A before _B.
TEST(SortingEntries, LongNamesSharingAPrefixCompareWhole) {
    std::vector<FileEntry> entries = {entry("SAME_PREFIX_1234_B.ZIP", "", ""),
                                      entry("SAME_PREFIX_1234_A.ZIP", "", ""),
                                      entry("SAME_PREFIX_1234", "", "")};
    sortEntries(allSlots(entries), kSortByName, true);
    EXPECT_EQ(order(entries),
              (std::vector<std::string>{"SAME_PREFIX_1234", "SAME_PREFIX_1234_A.ZIP",
                                        "SAME_PREFIX_1234_B.ZIP"}));
}

}  // namespace
}  // namespace quorbel::filelist
