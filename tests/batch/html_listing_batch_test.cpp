// -html run as a sysop runs it, on a small BBS built here: the areas,
// entries, dates and sizes of quorbel.all as a web page, written as the
// listings are written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/files/file_system.hpp"
#include "support/binary_run.hpp"
#include "support/local_noon.hpp"
#include "support/temp_tree.hpp"

namespace quorbel {
namespace {

using testing::TempTree;

// The file holds `size` bytes, so its kbytes and size columns follow from the number given. Its
// time is set to noon local time on a fixed day, so the Date column the tests expect does not
// depend on when they run. A failed ASSERT returns from this helper only; the calling test goes
// on.
void writeFile(const TempTree& tree, const std::string& path, std::size_t size) {
    tree.write(path, std::string(size, 'x'));
    ASSERT_EQ(platform::touchFile(tree.path(path), testing::localNoon(2024, 3, 9)), 0);
}

// Two listed areas, one left out by quorbel.exc; flags, an extended
// description, a comment, an offline file and code-page-437 bytes.
void makeWebBbs(const TempTree& tree, const std::string& extraConfig = "") {
    // ExtendedDesc + makes an indented "+" line part of the entry above it. extraConfig lets a
    // test add HtmlLink, HtmlFile or HtmlPageLimit.
    tree.write("quorbel.cfg",
               "BBS_TYPE GENERIC\nsysinfo areas.lst\nExtendedDesc +\n" + extraConfig);
    // Areas are numbered 0, 1, 2 in this order; the excluded SKIPME keeps its number 1, which is
    // why the page's anchors are a0 and a2.
    tree.write("areas.lst",
               "AREACOUNT 3\n"
               "AB1 one one/files.bbs First & best\n"
               "SKIPME skip skip/files.bbs Left out\n"
               "x.9 two two/files.bbs Second\n");
    // Lower case with CR LF, yet it still leaves out the area named SKIPME.
    tree.write("quorbel.exc", "skipme\r\n");
    // 0xB0 must come out as U+2591 and the angle brackets escaped inside the board's pre block.
    tree.write("AllFiles.Hdr", "Welcome \xB0 <board>\r\n");
    // A "--" comment row, an entry whose leading /b is not shown, a continuation line, and
    // GONE.ZIP with a code-page-437 0x82 that must show as é.
    tree.write("one/files.bbs",
               "-- Uploads <new> --\r\n"
               "FOO.ZIP /bFlagged & <b>bold</b>\r\n"
               "  +second line\r\n"
               "GONE.ZIP Offline caf\x82\r\n");
    // Only FOO.ZIP exists on disk; GONE.ZIP has no file, which makes its row OFFLINE with an empty
    // size.
    writeFile(tree, "one/FOO.ZIP", 2048);
    tree.write("skip/files.bbs", "SKIP.ZIP never shown\n");
    tree.write("two/files.bbs", "BAR.ZIP Bar\n");
    // 2048 + 3072 = 5120 bytes, the "5 kbytes" total. The three files counted are FOO, GONE and
    // BAR.
    writeFile(tree, "two/BAR.ZIP", 3072);
}

// Returns the text from the first `from` through the end of the first `to` after it, with both
// markers included. For example, "a<b>c</b>d" with "<b>" and "</b>" gives "<b>c</b>". If either
// marker is missing, it returns a message instead, so a failed EXPECT_EQ shows what was absent.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    const std::size_t end = text.find(to, start);
    if (start == std::string::npos || end == std::string::npos) {
        return "(" + from + " ... " + to + " not found)";
    }
    return text.substr(start, end + to.size() - start);
}

// Each area section repeats this header-only table; its rows follow in separate tables, each
// opened by kChunkStart.
const std::string kTableHead =
    "<table class=\"l\"><colgroup><col><col><col><col></colgroup><thead><tr><th>Name<th>Date"
    "<th class=\"n\">Size<th>Description</thead></table>\n";
// Marks the start of each table of rows; the chunking test counts these.
const std::string kChunkStart =
    "<div class=\"k\"><table class=\"l\"><colgroup><col><col><col><col></colgroup><tbody>\n";

TEST(HtmlListing, TheAreasOfTheListingAsAPage) {
    TempTree tree;
    makeWebBbs(tree);
    // Upper-case "-HTML" here and "-html" elsewhere both run the same listing.
    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-HTML"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "Creating quorbel.html (all files web page)\n...\n\n");
    EXPECT_EQ(run.errors, "");
    const std::string page = tree.read("quorbel.html");

    // rfind from position 0 can match only at the start, so this checks that the page begins with
    // this prefix, up to where the script hash starts.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                         "'none'; script-src 'sha256-",
                         0),
              0u);
    EXPECT_EQ(between(page, "<pre class=\"board\">", "</pre>"),
              "<pre class=\"board\">Welcome \u2591 &lt;board&gt;\n</pre>");
    // The summary's count of 2 for AB1 includes the offline GONE.ZIP, while its 2 kbytes come from
    // FOO.ZIP alone.
    EXPECT_EQ(between(page, "<tbody>", "</tbody>"),
              "<tbody>\n"
              "<tr><td><a href=\"#a0\">AB1</a><td>First &amp; best<td class=\"n\">"
              "<span class=\"m\"></span>2<td class=\"n\">2 kbytes</tr>\n"
              "<tr><td><a href=\"#a2\">x.9</a><td>Second<td class=\"n\">"
              "<span class=\"m\"></span>1<td class=\"n\">3 kbytes</tr>\n"
              "</tbody>");
    // The comment row spans all four columns with class c. The continuation line keeps its line
    // break inside the description, and the offline row has class o and an empty size cell.
    EXPECT_EQ(between(page, "<main>", "</main>"),
              "<main>\n"
              "<section class=\"area\" id=\"a0\">\n"
              "<h2><span class=\"a\">AB1</span>First &amp; best</h2>\n"
              "<p class=\"count\"><span class=\"m\"></span>2 files, 2 kbytes</p>\n" +
                  kTableHead + kChunkStart +
                  "<tr class=c><td colspan=4>-- Uploads &lt;new&gt; --</tr>\n"
                  "<tr><td>FOO.ZIP<td>03/09/24<td>2048<td>Flagged &amp; &lt;b&gt;bold&lt;/b&gt;\n  "
                  "+second line</tr>\n"
                  "<tr class=o><td>GONE.ZIP<td>OFFLINE<td><td>Offline caf\u00e9</tr>\n"
                  "</tbody></table></div>\n</section>\n"
                  "<section class=\"area\" id=\"a2\">\n"
                  "<h2><span class=\"a\">x.9</span>Second</h2>\n"
                  "<p class=\"count\"><span class=\"m\"></span>1 file, 3 kbytes</p>\n" +
                  kTableHead + kChunkStart +
                  "<tr><td>BAR.ZIP<td>03/09/24<td>3072<td>Bar</tr>\n"
                  "</tbody></table></div>\n</section>\n"
                  "</main>");
    EXPECT_NE(page.find("<p id=\"total\">Total: 3 files available with 5 kbytes</p>"),
              std::string::npos);
    // "SKIP" appears in both the area's name and its only entry, so neither may reach the page.
    EXPECT_EQ(page.find("SKIP"), std::string::npos) << "quorbel.exc leaves the area out";
}

// A large area's rows come in tables of a hundred, so that the browser lays
// out only those near the screen.
TEST(HtmlListing, AnAreasRowsComeInTablesOfAHundred) {
    TempTree tree;
    makeWebBbs(tree);
    std::string list;
    // None of these 250 files exists, so every row is offline; an offline row still starts with
    // "<tr", so it is counted.
    for (int i = 0; i < 250; ++i) {
        list += "F" + std::to_string(i) + ".ZIP file " + std::to_string(i) + "\n";
    }
    tree.write("two/files.bbs", list);
    ASSERT_EQ(testing::runQuorbelBinary(tree.root(), {"-html"}).status, 0);
    const std::string section =
        between(tree.read("quorbel.html"), "<section class=\"area\" id=\"a2\">", "</section>");
    std::size_t tables = 0;
    std::size_t rows = 0;
    // The search starts at each kChunkStart, so the header tables before it are never counted.
    for (std::size_t at = section.find(kChunkStart); at != std::string::npos;
         at = section.find(kChunkStart, at + 1)) {
        ++tables;
        const std::size_t end = section.find("</tbody>", at);
        for (std::size_t row = section.find("<tr", at); row < end;
             row = section.find("<tr", row + 1)) {
            ++rows;
        }
        // Rows add up across tables: 100 after the first, 200 after the second, then min(300, 250)
        // = 250 after the third.
        EXPECT_EQ(rows, std::min<std::size_t>(tables * 100, 250));
    }
    EXPECT_EQ(tables, 3u);
}

TEST(HtmlListing, NamesLinkToTheTemplateWithTheirNamesEncoded) {
    TempTree tree;
    // %a and %f in the template become the area and the file name; the template's '&' must appear
    // as &amp; inside the attribute.
    makeWebBbs(tree, "HtmlLink https://bbs.example.org/get?a=%a&f=%f\n");
    tree.write("two/files.bbs", "Q\"UOTE#1.ZIP quote and hash\n");
    // The file must exist for its row to be online and get a link.
    writeFile(tree, "two/Q\"UOTE#1.ZIP", 1);
    ASSERT_EQ(testing::runQuorbelBinary(tree.root(), {"-html"}).status, 0);
    const std::string page = tree.read("quorbel.html");
    EXPECT_NE(page.find("<tr><td><a href=\"https://bbs.example.org/get?a=AB1&amp;"
                        "f=FOO.ZIP\">FOO.ZIP</a><td"),
              std::string::npos);
    // In the URL the quote and hash are percent-encoded as %22 and %23; in the link's text the
    // quote is HTML-escaped as &quot;.
    EXPECT_NE(page.find("<a href=\"https://bbs.example.org/get?a=x.9&amp;f=Q%22UOTE%231.ZIP\">"
                        "Q&quot;UOTE#1.ZIP</a>"),
              std::string::npos);
    EXPECT_NE(page.find("<tr class=o><td>GONE.ZIP<td>"), std::string::npos)
        << "an offline file has nothing to download";
}

// HtmlFile names where the page goes; a link the sysop made there is kept
// and the file it points to replaced, with its mode.
TEST(HtmlListing, WrittenThroughTheSysopsLinkKeepingItsMode) {
    TempTree tree;
    makeWebBbs(tree, "HtmlFile www/index.html\n");
    tree.write("site/files.html", "old page");
    // A known mode on the target lets the test see that the mode survives the rewrite.
    ASSERT_EQ(::chmod(tree.path("site/files.html").c_str(), 0644), 0);
    tree.makeDirectory("www");
    // The link target is relative to www/, so it resolves to site/files.html.
    ASSERT_EQ(::symlink("../site/files.html", tree.path("www/index.html").c_str()), 0);
    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-html"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "Creating www/index.html (all files web page)\n...\n\n");
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("www/index.html")));
    EXPECT_NE(tree.read("site/files.html").find("FOO.ZIP"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(tree.path("site/files.html").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_EQ(std::filesystem::directory_iterator(tree.path("site"))->path().filename(),
              "files.html")
        << "no temporary file is left beside it";
}

// Past HtmlPageLimit kbytes of lists, each area gets its page and its
// search data beside an index page that links to them.
TEST(HtmlListing, ABoardPastThePageLimitGetsAPagePerArea) {
    TempTree tree;
    // HtmlPageLimit is in kbytes. The page files take their names from HtmlFile's stem "Files" and
    // use .html, even though the index is .HTM.
    makeWebBbs(tree, "HtmlFile www/Files.HTM\nHtmlPageLimit 1\n");
    tree.makeDirectory("www");
    testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-html"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "Creating www/Files.HTM (all files web page)\n...\n\n")
        << "lists under a kbyte fit on one page";

    // The 1100-dash line pushes the lists past 1 kbyte. It adds no file, as the unchanged total
    // shows.
    tree.write("two/files.bbs", "BAR.ZIP Bar\n" + std::string(1100, '-') + "\n");
    run = testing::runQuorbelBinary(tree.root(), {"-html"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "Creating www/Files.HTM (all files web page, a page per area)\n...\n\n");
    const std::string index = tree.read("www/Files.HTM");
    EXPECT_NE(index.find("script-src 'sha256-"), std::string::npos);
    EXPECT_NE(index.find("'strict-dynamic'"), std::string::npos);
    // The '.' in x.9 is written as _2E, its hex code, in the page name, and the links now point to
    // per-area pages instead of anchors.
    EXPECT_EQ(between(index, "<tbody>", "</tbody>"),
              "<tbody>\n"
              "<tr><td><a href=\"Files-AB1.html\">AB1</a><td>First &amp; best<td class=\"n\">"
              "<span class=\"m\"></span>2<td class=\"n\">2 kbytes</tr>\n"
              "<tr><td><a href=\"Files-x_2E9.html\">x.9</a><td>Second<td class=\"n\">"
              "<span class=\"m\"></span>1<td class=\"n\">3 kbytes</tr>\n"
              "</tbody>");
    EXPECT_NE(index.find("<p id=\"total\">Total: 3 files available with 5 kbytes</p>"),
              std::string::npos);
    EXPECT_EQ(index.find("FOO.ZIP"), std::string::npos) << "the entries are in the areas' files";

    const std::string page = tree.read("www/Files-AB1.html");
    EXPECT_NE(page.find("<h1><a href=\"Files.HTM\">All Files Listing</a>"), std::string::npos);
    EXPECT_NE(page.find("<section class=\"area\" id=\"a0\">"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>FOO.ZIP<td>03/09/24<td>2048<td>Flagged &amp; "
                        "&lt;b&gt;bold&lt;/b&gt;\n  +second line</tr>"),
              std::string::npos);
    EXPECT_EQ(tree.read("www/Files-AB1.js"),
              "quorbelArea([\n"
              "[\"FOO.ZIP\",\"03/09/24\",\"2048\",\"Flagged & \\u003cb>bold\\u003c/b>\\n  "
              "+second line\",0,\"\"],\n"
              "[\"GONE.ZIP\",\"OFFLINE\",\"\",\"Offline caf\u00e9\",1,\"\"]]);\n")
        << "comments are not searched";
    EXPECT_NE(tree.read("www/Files-x_2E9.js").find("[\"BAR.ZIP\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(tree.path("www/Files-SKIPME.html")))
        << "quorbel.exc leaves the area out";
}

TEST(HtmlListing, APageThatCannotBeWrittenIsAFailureOnStandardError) {
    TempTree tree;
    // The directory "nowhere" is never created, so the page cannot be opened and the run exits
    // with status 1.
    makeWebBbs(tree, "HtmlFile nowhere/page.html\n");
    const testing::BinaryRun run = testing::runQuorbelBinary(tree.root(), {"-html"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("nowhere/page.html could not be created"), std::string::npos)
        << run.errors;
}

}  // namespace
}  // namespace quorbel
