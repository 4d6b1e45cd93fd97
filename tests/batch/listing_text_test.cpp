#include "batch/listing_text.hpp"

#include <gtest/gtest.h>

#include "batch/banner_glyphs.hpp"
#include "search/exclusion_list.hpp"

namespace quorbel::batch {
namespace {

TEST(WrapListingLine, BreaksAtTheLastBlankAndKeepsEveryCharacter) {
    struct Case {
        std::string text;
        std::size_t first, indent, rest;
        std::string expected;
    };
    const Case cases[] = {
        {"short", 10, 2, 5, "short\n"},
        {"0123456789", 10, 2, 5, "0123456789\n"},  // exactly the limit fits
        // The break blank starts the continuation.
        {"aaaa bbbb cccc", 10, 2, 6, "aaaa bbbb\n   cccc\n"},
        // A blank right after the limit still counts (limit + 1 characters).
        {"aaaaaaaaaa bb", 10, 2, 6, "aaaaaaaaaa\n   bb\n"},
        // No blank: cut at the limit, the next line goes on with the next character.
        {"abcdefghijklmnopqrstuvw", 10, 1, 6, "abcdefghij\n klmnop\n qrstuv\n w\n"},
        // A blank only at the very start does not count as a break.
        {" abcdefghijk", 5, 0, 5, " abcd\nefghi\njk\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapListingLine(c.text, c.first, c.indent, c.rest), c.expected) << c.text;
    }
}

TEST(WithCrLf, EveryLineFeedBecomesCrLf) {
    EXPECT_EQ(withCrLf("a\nb\n\n"), "a\r\nb\r\n\r\n");
    EXPECT_EQ(withCrLf("none"), "none");
}

TEST(ListingName, FilledOutToTheColumnWithOrWithoutItsFillBlanks) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"FOO.ZIP", "FOO.ZIP      "},        {"FOO.ZIP      ", "FOO.ZIP      "},
        {"SUB/FOO.ZIP", "FOO.ZIP      "},    {"C:\\FILES\\X.GIF    ", "X.GIF        "},
        {"ABCDEFGHI.ZIP", "ABCDEFGHI.ZIP "}, {"A_VERY_LONG_NAME.ZIP", "A_VERY_LONG_NAME.ZIP "},
        {"SUB/", "             "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listingName(c.name), c.shown) << c.name;
    }
}

TEST(ListingLines, GivesWhatWrappingAndCrLfGiveWhateverCameBefore) {
    // The buffers are reused: each line must come out as the plain functions
    // give it, whatever the line before left in them.
    const std::string lines[] = {
        "a long line with many words that must be broken into several parts here",
        "short",
        "first line\n + an extended line of the description that is long too",
        "",
        "0123456789",
        "01234567890",
    };
    ListingLines listing;
    for (const std::string& line : lines) {
        listing.line() += line;
        EXPECT_EQ(listing.finished(10, 2, 8), withCrLf(wrapListingLine(line, 10, 2, 8))) << line;
        EXPECT_TRUE(listing.line().empty());
    }
    // Appended after what the text already holds.
    std::string out = "kept";
    listing.line() += "0123456789 more";
    listing.appendFinished(out, 10, 2, 8);
    EXPECT_EQ(out, "kept" + withCrLf(wrapListingLine("0123456789 more", 10, 2, 8)));
}

TEST(BannerGlyphs, LettersDigitsAndEverythingElse) {
    const std::string F = "\xDB", U = "\xDF", L = "\xDC";
    EXPECT_EQ(bannerGlyphRow('a', 0), "      ");
    EXPECT_EQ(bannerGlyphRow('a', 1), " " + L + U + U + U + L);
    EXPECT_EQ(bannerGlyphRow('A', 3), " " + F + "   " + F);
    EXPECT_EQ(bannerGlyphRow('7', 0), " " + U + U + U + U + F);
    EXPECT_EQ(bannerGlyphRow('-', 2), "      ");
    EXPECT_EQ(bannerGlyphRow(' ', 1), "      ");
    const std::string lines = bannerLines("FILES1");
    EXPECT_EQ(lines.size(), 4 * (36 + 1u));
    EXPECT_EQ(lines.substr(0, 30), std::string(30, ' ')) << "letters have a blank first row";
}

TEST(ExclusionList, NumbersAndNamesWithoutRegardToCase) {
    const search::ExclusionList exclusions =
        search::parseExclusions("3\r\nFILES1\n12abc\n\nGames Area\n");
    EXPECT_EQ(exclusions.numbers, (std::vector<long>{3, 12}));
    AreaRecord area;
    area.areaName = "files1";
    EXPECT_TRUE(isExcluded(exclusions, 0, area));
    area.areaName = "OTHER";
    EXPECT_TRUE(isExcluded(exclusions, 3, area));
    EXPECT_TRUE(isExcluded(exclusions, 12, area));
    EXPECT_FALSE(isExcluded(exclusions, 4, area));
    area.areaName = "games area";
    EXPECT_TRUE(isExcluded(exclusions, 5, area));
    area.areaName = "";
    EXPECT_FALSE(isExcluded(exclusions, 5, area)) << "an empty line excludes nothing";
}

}  // namespace
}  // namespace quorbel::batch
