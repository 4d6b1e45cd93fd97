/*
 * Tests readConfiguration by feeding configuration text through readText and checking three
 * things: the AppConfig it fills, the report text it prints, and the pauses it asks the sleeper
 * for. The parameterised Keywords suite covers one keyword rule per case and expects no report at
 * all. The plain tests cover several other paths: unparsable lines, long lines read in
 * 80-character pieces, refused values, how reports show control bytes, and the cap after which
 * further bad lines are summed up in one message. colourNumber is checked on its own at the end.
 */
#include "core/config_reader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "support/recording_sleeper.hpp"

namespace quorbel {
namespace {

// Everything one read leaves behind: the filled settings, all text the reports printed, and each
// wait the reports asked for, in milliseconds.
struct ReadResult {
    AppConfig config;
    std::string output;
    std::vector<int> pauses;
};

// Runs one read with batch or interactive reporting, both writing to the same stream and sleeper.
// The waits are copied out so tests can compare them, for example one 2000 per report when
// interactive and none in batch.
ReadResult readText(const std::string& text, bool batch = false) {
    ReadResult result;
    std::ostringstream out;
    testing::RecordingSleeper sleeper;
    readConfiguration(
        text, result.config,
        batch ? batchConfigReports(out, sleeper) : interactiveConfigReports(out, sleeper));
    result.output = out.str();
    result.pauses = sleeper.waits;
    return result;
}

// One keyword case; name becomes the gtest parameter name through the lambda at the end of the
// suite, so it must be a valid identifier and unique.
struct ConfigCase {
    const char* name;
    std::string text;
    std::function<void(const AppConfig&)> check;
};

class ConfigCases : public ::testing::TestWithParam<ConfigCase> {};

// Every case is read interactively and must print nothing, so a case whose value is silently
// ignored, such as an unknown BBS_TYPE, also proves that no report was made.
TEST_P(ConfigCases, SetsWhatTheLineSays) {
    const ReadResult result = readText(GetParam().text);
    EXPECT_EQ(result.output, "") << "no line of this case should be reported";
    GetParam().check(result.config);
}

const std::string k100Characters = std::string(86, 'd');

INSTANTIATE_TEST_SUITE_P(
    Keywords, ConfigCases,
    ::testing::Values(
        ConfigCase{"Defaults", "",
                   [](const AppConfig& c) {
                       // Empty text changes nothing, so these are the defaults the reader starts
                       // from, including every macro left undefined.
                       EXPECT_TRUE(c.Touch_Adoptee);
                       EXPECT_TRUE(c.LowPriRearchive);
                       EXPECT_TRUE(c.American_date);
                       EXPECT_TRUE(c.DupIgnoreExtension);
                       EXPECT_TRUE(c.AutoFB);
                       EXPECT_TRUE(c.descriptions256);
                       EXPECT_FALSE(c.Date);
                       EXPECT_FALSE(c.wrap);
                       EXPECT_EQ(c.ColourHighlight, 0x70) << "a visible grey bar";
                       EXPECT_EQ(c.BBS_TYPE, BbsType::kNone);
                       EXPECT_EQ(c.ExtendedDesc, 0);
                       EXPECT_EQ(c.ProgramTimeout, 600);
                       EXPECT_EQ(c.ExtractLimit, 4096);
                       EXPECT_EQ(c.ListWriterWait, 30);
                       EXPECT_EQ(c.MaxListSize, 256);
                       for (const auto& macro : c.macros) {
                           EXPECT_FALSE(macro.has_value());
                       }
                   }},
        ConfigCase{"CommentsAndBlankLines", "\n   \n; Date yes\n  ;Size yes\n\t\n",
                   [](const AppConfig& c) {
                       // A semicolon after leading blanks or tabs makes the whole line a comment,
                       // and blank or whitespace-only lines are skipped without a report.
                       EXPECT_FALSE(c.Date);
                       EXPECT_FALSE(c.Size);
                   }},
        ConfigCase{"FlagYesInAnyCaseAndYesterday", "Date yes\nSize YESTERDAY\nwrap Yes\n",
                   [](const AppConfig& c) {
                       // Flag values are compared without regard to case and only by their start,
                       // so YESTERDAY counts as yes.
                       EXPECT_TRUE(c.Date);
                       EXPECT_TRUE(c.Size);
                       EXPECT_TRUE(c.wrap);
                   }},
        ConfigCase{"FlagOffForYOnAndEmpty", "AutoFB y\nTouch_Adoptee on\nAmerican_date\n",
                   [](const AppConfig& c) {
                       // Anything that does not start with yes clears a flag, even one whose
                       // default is on: y, on and a missing value all give false here.
                       EXPECT_FALSE(c.AutoFB);
                       EXPECT_FALSE(c.Touch_Adoptee);
                       EXPECT_FALSE(c.American_date);
                   }},
        ConfigCase{"NoSeparatorNeeded", "DateYES\n",
                   [](const AppConfig& c) { EXPECT_TRUE(c.Date); }},
        ConfigCase{"WrapcommentsBeforeWrap", "wrapcomments Yes\n",
                   [](const AppConfig& c) {
                       // wrapcomments begins with wrap, yet it sets only WRAPCOMMENTS and leaves
                       // wrap at its default false.
                       EXPECT_TRUE(c.WRAPCOMMENTS);
                       EXPECT_FALSE(c.wrap);
                   }},
        ConfigCase{"Colours",
                   "ColourName blueish\nColourSize White\nColourDate Brown\nColourHighlight "
                   "BLUE\nColourDesc   cyan\nColourComment yellow\n",
                   [](const AppConfig& c) {
                       // A value that begins with a colour name takes that colour, so blueish
                       // gives 1. Anything else gives white (7), Brown included, as colourNumber
                       // does below.
                       EXPECT_EQ(c.ColourName, 1);
                       EXPECT_EQ(c.ColourSize, 7);
                       EXPECT_EQ(c.ColourDate, 7);
                       // The highlight holds the colour in the high four bits: blue is 1, and 1
                       // times 16 gives the 16 expected here.
                       EXPECT_EQ(c.ColourHighlight, 16);
                       EXPECT_EQ(c.ColourDesc, 3);
                       EXPECT_EQ(c.ColourComment, 6);
                   }},
        ConfigCase{"BbsDirLosesOneTrailingSeparator", "BBSdir C:\\BBS\\\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.BBSdir, "C:\\BBS"); }},
        ConfigCase{"BbsDirDriveRootKeepsTheDrive", "BBSdir C:\\\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.BBSdir, "C:"); }},
        ConfigCase{"BbsDirLinuxSeparator", "BBSdir /srv/bbs/\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.BBSdir, "/srv/bbs"); }},
        ConfigCase{"BbsTypeByPrefix", "BBS_TYPE lora\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.BBS_TYPE, BbsType::kLora); }},
        ConfigCase{"UnknownBbsTypeKeepsTheLastOne", "BBS_TYPE SBBS\nBBS_TYPE Wildcat\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.BBS_TYPE, BbsType::kSbbs); }},
        ConfigCase{"ExtendedDescMarker", "ExtendedDesc +\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.ExtendedDesc, '+'); }},
        ConfigCase{"ExtendedDescEmptyLeavesNone", "ExtendedDesc\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.ExtendedDesc, 0); }},
        ConfigCase{"AdoptTakesThreeCharactersAndAtMostFifteen",
                   [] {
                       // ZIPX is cut to ZIP, then A10 to A24 follow as 15 more lines. Only 15
                       // entries are kept, so index 14 is A23, A24 is dropped, and the dropping is
                       // not reported.
                       std::string text = "Adopt ZIPX\n";
                       for (int i = 0; i < 15; ++i) {
                           text += "Adopt A" + std::to_string(10 + i) + "\n";
                       }
                       return text;
                   }(),
                   [](const AppConfig& c) {
                       ASSERT_EQ(c.Adopt.size(), 15u);
                       EXPECT_EQ(c.Adopt[0], "ZIP");
                       EXPECT_EQ(c.Adopt[14], "A23");
                   }},
        ConfigCase{"AdoptTakesAShortExtensionWithoutTrailingBlanks", "Adopt 7Z \nAdopt gz\n",
                   [](const AppConfig& c) {
                       // Trailing blanks are removed from an extension shorter than three
                       // characters, and its case is kept as written.
                       EXPECT_EQ(c.Adopt, (std::vector<std::string>{"7Z", "gz"}));
                   }},
        ConfigCase{"ListTemplatesIsOffUnlessSet", "ListTemplates yes\n",
                   [](const AppConfig& c) { EXPECT_TRUE(c.ListTemplates); }},
        ConfigCase{"SevenZipAddIsTheSeventhRowsAdd", "SevenZip_Add 7zz a\nSize yes\n",
                   [](const AppConfig& c) {
                       EXPECT_EQ(c.archiver(kSevenZip).add, "7zz a");
                       EXPECT_TRUE(c.Size);
                   }},
        ConfigCase{"MacroWithoutValueIsDefinedAndEmpty", "Macro3\nMacro9 echo hi\n",
                   [](const AppConfig& c) {
                       // The index is the macro number minus two: Macro3 lands in macros[1] and
                       // Macro9 in macros[7]. A macro given without a value is defined as empty,
                       // while macros[0] stays undefined.
                       EXPECT_FALSE(c.macros[0].has_value());
                       ASSERT_TRUE(c.macros[1].has_value());
                       EXPECT_EQ(*c.macros[1], "");
                       EXPECT_EQ(c.macros[7], "echo hi");
                   }},
        ConfigCase{"TextKeepsTrailingBlanksLosesHighCharacters",
                   "DefDescription No desc  \xE9\nFBP  run it \r\n",
                   [](const AppConfig& c) {
                       // Text values keep trailing blanks, lose the blanks after the keyword and
                       // the carriage return, and drop the byte above 0x7F.
                       EXPECT_EQ(c.DefDescription, "No desc  ");
                       EXPECT_EQ(c.FBP, "run it ");
                   }},
        ConfigCase{"KeywordGivenTwiceLaterWins", "TempDir /a\nTempDir /b\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.TempDir, "/b"); }},
        ConfigCase{"Numbers", "Window1area -3\nWindow2area  12abc\nDupeSearchStyle 258\n",
                   [](const AppConfig& c) {
                       // A minus sign is accepted and trailing non-digits are ignored (12abc gives
                       // 12). DupeSearchStyle 258 comes out as 2, which is 258 minus 256.
                       EXPECT_EQ(c.Window1area, -3);
                       EXPECT_EQ(c.Window2area, 12);
                       EXPECT_EQ(c.DupeSearchStyle, 2);
                   }},
        ConfigCase{"ArchiverTemplates", "Zip_Add zip -q -j -X\nArc_Test arc t\nLH_List lhasa l\n",
                   [](const AppConfig& c) {
                       // The word before the underscore picks the archiver and the word after it
                       // picks the command; an archiver that is never named keeps empty commands.
                       EXPECT_EQ(c.archiver(kZip).add, "zip -q -j -X");
                       EXPECT_EQ(c.archiver(kArc).test, "arc t");
                       EXPECT_EQ(c.archiver(kLzh).list, "lhasa l");
                       EXPECT_EQ(c.archiver(kArj).add, "");
                   }},
        ConfigCase{"CrLfLineEnds", "BBS_TYPE GENERIC\r\nsysinfo areas.lst\r\nSize yes\r\n",
                   [](const AppConfig& c) {
                       // A carriage return before the newline is stripped, so values such as
                       // areas.lst carry no trailing control byte.
                       EXPECT_EQ(c.BBS_TYPE, BbsType::kGeneric);
                       EXPECT_EQ(c.sysinfo, "areas.lst");
                       EXPECT_TRUE(c.Size);
                   }},
        ConfigCase{"DriveMapAndTimeout",
                   "DriveMap c: /home/bbs/c/\nDriveMap D:   /mnt/d\nProgramTimeout 0\n"
                   "ExtractLimit 64\n",
                   [](const AppConfig& c) {
                       EXPECT_EQ(c.ExtractLimit, 64);
                       ASSERT_EQ(c.DriveMap.size(), 2u);
                       // The drive letter is upper-cased, the blanks after it are skipped, and one
                       // trailing slash is removed from the directory.
                       EXPECT_EQ(c.DriveMap[0].drive, 'C');
                       EXPECT_EQ(c.DriveMap[0].directory, "/home/bbs/c");
                       EXPECT_EQ(c.DriveMap[1].directory, "/mnt/d");
                       EXPECT_EQ(c.ProgramTimeout, 0);
                   }},
        ConfigCase{"ListLimits", "ListWriterWait 5\nMaxListSize 1024\n",
                   [](const AppConfig& c) {
                       EXPECT_EQ(c.ListWriterWait, 5);
                       EXPECT_EQ(c.MaxListSize, 1024);
                   }},
        ConfigCase{"ListLimitsOutOfRange", "ListWriterWait -3\nMaxListSize 99999999999\n",
                   [](const AppConfig& c) {
                       // Out-of-range list limits are clamped rather than reported: -3 becomes 0,
                       // and 99999999999 becomes 1 << 20, which is 1048576.
                       EXPECT_EQ(c.ListWriterWait, 0);
                       EXPECT_EQ(c.MaxListSize, 1 << 20);
                   }},
        ConfigCase{"WebPage",
                   "HtmlFile /srv/www/files.html  \nHtmlLink https://bbs.example.org/get/%a/%f \n",
                   [](const AppConfig& c) {
                       // Unlike description text, both web values lose their trailing blanks. A
                       // page limit that is not given stays at kDefaultHtmlPageLimit, while an
                       // explicit 0 is kept.
                       EXPECT_EQ(c.HtmlFile, "/srv/www/files.html");
                       EXPECT_EQ(c.HtmlLink, "https://bbs.example.org/get/%a/%f");
                       EXPECT_EQ(c.HtmlPageLimit, kDefaultHtmlPageLimit);
                   }},
        ConfigCase{"WebPageLimit", "HtmlPageLimit 0\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.HtmlPageLimit, 0); }},
        ConfigCase{"WebPageRelativeLinks", "HtmlLink files/%a/%f\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.HtmlLink, "files/%a/%f"); }},
        ConfigCase{"CharsetDefault", "Date yes\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.Charset, text::Encoding::kCp437); }},
        ConfigCase{"CharsetUtf8", "Charset UTF-8  \n",
                   [](const AppConfig& c) { EXPECT_EQ(c.Charset, text::Encoding::kUtf8); }},
        ConfigCase{"CharsetUtf8WithoutDash", "charset utf8\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.Charset, text::Encoding::kUtf8); }},
        ConfigCase{"CharsetCp437", "Charset UTF-8\nCHARSET cp437\n",
                   [](const AppConfig& c) { EXPECT_EQ(c.Charset, text::Encoding::kCp437); }}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

// The bad line is echoed with its leading blanks after text: and causes one 2000 ms pause. The
// lines on both sides of it still take effect.
TEST(ConfigReader, UnparsableLineIsReportedWithAPauseAndReadingGoesOn) {
    const ReadResult result = readText("Size yes\n  Colour blue\nDate yes\n");
    EXPECT_EQ(result.output,
              "Check configuration file, line 2\ntext:   Colour blue\ncould not be parsed.\n");
    EXPECT_EQ(result.pauses, std::vector<int>{2000});
    EXPECT_TRUE(result.config.Size);
    EXPECT_TRUE(result.config.Date);
}

TEST(ConfigReader, LongLineIsReadInEightyCharacterPieces) {
    // "DefDescription " and 85 more characters: the first piece holds 80
    // characters, the remaining 20 are a line of their own.
    const std::string value = std::string(65, 'a') + std::string(20, 'z');
    const ReadResult result = readText("DefDescription " + value + "\nDate yes\n");
    // The value is cut where the 80-character piece ends: 15 characters of keyword plus 65 a's.
    EXPECT_EQ(result.config.DefDescription, std::string(65, 'a'));
    EXPECT_EQ(result.output, "Check configuration file, line 1\ntext: " + std::string(20, 'z') +
                                 "\ncould not be parsed.\n");
    EXPECT_TRUE(result.config.Date);
}

TEST(ConfigReader, TwoHundredCharacterLineBecomesThreePieces) {
    // A second piece that happens to begin with a keyword sets it.
    const std::string line = "FBP " + std::string(76, 'x') + "Size yes" + std::string(72, ' ') +
                             "Date yes" + std::string(32, '.');
    // The 200 characters fall into pieces of 80, 80 and 40. FBP plus 76 x's fills the first, Size
    // yes plus 72 blanks the second, and Date yes plus 32 dots the third, whose value still starts
    // with yes.
    ASSERT_EQ(line.size(), 200u);
    const ReadResult result = readText(line + "\n");
    EXPECT_EQ(result.config.FBP, std::string(76, 'x'));
    EXPECT_TRUE(result.config.Size);
    EXPECT_TRUE(result.config.Date);
    EXPECT_EQ(result.output, "");
}

TEST(ConfigReader, UnknownCharsetIsReportedAndTheDefaultStays) {
    const ReadResult result = readText("Charset latin1\n");
    EXPECT_EQ(result.config.Charset, text::Encoding::kCp437);
    // An unknown charset name is reported, unlike an unknown BBS_TYPE, which is silently ignored.
    EXPECT_NE(result.output.find("could not be parsed."), std::string::npos);
}

// A DriveMap value without a drive letter in front is reported, and no entry is added.
TEST(ConfigReader, BadDriveMapValueIsReported) {
    const ReadResult result = readText("DriveMap nowhere\n");
    EXPECT_TRUE(result.config.DriveMap.empty());
    EXPECT_NE(result.output.find("could not be parsed."), std::string::npos);
}

// A link template that could make a script, data or markup of a file name
// is refused with the line, and no link is made at all.
TEST(ConfigReader, LinkTemplateOfAnotherKindIsReported) {
    // The refusal ignores case (JavaScript), covers a quote or angle brackets in the template, an
    // ftp scheme and a blank in the path. The earlier cases show that https and relative templates
    // pass.
    for (const char* value : {"javascript:alert(%f)", "data:text/html,%f", "JavaScript://%0a%f",
                              "https://x.org/%f\" onclick=\"alert(1)", "files/<%f>",
                              "ftp://x.org/%f", "https://x.org/a b/%f"}) {
        const ReadResult result = readText(std::string("HtmlLink ") + value + "\n");
        EXPECT_EQ(result.config.HtmlLink, "") << value;
        EXPECT_NE(result.output.find("could not be parsed."), std::string::npos) << value;
    }
}

TEST(ConfigReader, ReportsNameTheLineAndShowItsBytesWithoutControls) {
    // A line of 100 characters: its second piece is reported with the
    // line's number; the escape and the bell show as the screen's pictures.
    const std::string text = "Date yes\n\n; note\nDefDescription " + std::string(85, 'a') +
                             "\nTitle\x1b]0;owned\x07 \x9b"
                             "2J\n";
    const ReadResult result = readText(text, true);
    EXPECT_EQ(result.output, "Check configuration file, line 4\ntext: " + std::string(20, 'a') +
                                 "\ncould not be parsed.\n"
                                 "Check configuration file, line 5\n"
                                 "text: Title\u2190]0;owned\u2022 \u00a22J\n"
                                 "could not be parsed.\n");
    EXPECT_TRUE(result.pauses.empty()) << "a batch run does not wait";
}

TEST(ConfigReader, AfterTheFirstReportsTheRestIsSummedUpInOne) {
    // One reporting mode: whether it is batch, how many bad lines it reports one by one, and the
    // waits it must have asked for.
    struct LimitCase {
        bool batch;
        std::size_t shown;
        std::vector<int> pauses;
    };
    // 45 bad lines, one of them long enough to be read in two pieces, and a
    // setting at the end that still counts.
    std::string text;
    for (int i = 1; i <= 45; ++i) {
        text += i == 30 ? std::string(120, 'x') + "\n" : "garbage " + std::to_string(i) + "\n";
    }
    text += "Size yes\n";
    for (const LimitCase& c :
         {LimitCase{true, 20, {}}, LimitCase{false, 3, {2000, 2000, 2000, 2000}}}) {
        const ReadResult result = readText(text, c.batch);
        std::size_t reports = 0;
        // The summary also ends with could not be parsed., so the match count is the number of
        // single reports plus one; at is moved past each match so the search goes on.
        for (std::size_t at = 0;
             (at = result.output.find("could not be parsed.\n", at)) != std::string::npos; ++at) {
            ++reports;
        }
        EXPECT_EQ(reports, c.shown + 1) << "batch " << c.batch << ":\n" << result.output;
        const std::string last =
            "line " + std::to_string(c.shown) + "\ntext: garbage " + std::to_string(c.shown) + "\n";
        EXPECT_NE(result.output.find(last), std::string::npos) << result.output;
        const std::string summary = "Check configuration file: " + std::to_string(45 - c.shown) +
                                    " more lines from line " + std::to_string(c.shown + 1) +
                                    " on could not be parsed.\n";
        EXPECT_EQ(result.output.substr(result.output.size() - summary.size()), summary)
            << result.output;
        // Interactively, the three reports and the summary each pause 2000 ms, four waits in all,
        // while batch asks for none.
        EXPECT_EQ(result.pauses, c.pauses) << "batch " << c.batch;
        EXPECT_TRUE(result.config.Size);
    }
}

TEST(ColourNumber, NamesInOrderAndEverythingElseWhite) {
    // The eight names map in order to 0 through 7, ignoring case and a leading blank; brown, the
    // prefix bl and the empty string all fall back to 7.
    const std::pair<const char*, int> cases[] = {
        {"black", 0},  {"BLUE", 1},  {" green", 2}, {"Cyan", 3}, {"red", 4}, {"magenta", 5},
        {"yellow", 6}, {"white", 7}, {"brown", 7},  {"bl", 7},   {"", 7},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(colourNumber(text), number) << text;
    }
}

}  // namespace
}  // namespace quorbel
