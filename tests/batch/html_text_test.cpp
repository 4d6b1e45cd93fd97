// The texts of the web page: list bytes shown as their characters and
// escaped, and links made from the HtmlLink template.
#include "batch/html_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorbel::batch {
namespace {

struct TextCase {
    std::string bytes;
    std::string shown;  // UTF-8, escaped
};

TEST(PageText, EveryByteIsACharacterAndNoneIsMarkup) {
    const TextCase cases[] = {
        {"plain FILE_ID text", "plain FILE_ID text"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"it's & that", "it&#39;s &amp; that"},
        {"&amp; stays a text", "&amp;amp; stays a text"},
        {"</textarea>", "&lt;/textarea&gt;"},
        // Code page 437: box lines, shading, accented letters.
        {"\xC4\xC4 \xB0 caf\x82", "\u2500\u2500 \u2591 caf\u00e9"},
        // Control bytes as their pictures; NUL as a blank; DEL as a house.
        {std::string("a\x01\x1B[2Jb\x7F", 8) + std::string(1, '\0'), "a\u263a\u2190[2Jb\u2302 "},
        // A line feed without keepLineBreaks shows as its picture.
        {"one\ntwo", "one\u25d9two"},
        // Well-formed UTF-8 stays as it is.
        {"na\u00efve caf\u00e9 \u2603", "na\u00efve caf\u00e9 \u2603"},
        // Not UTF-8: an overlong '<', a lone continuation byte, a C1
        // control, a surrogate, a cut sequence: the whole text is CP437.
        {"\xC0\xBC", "\u2514\u255d"},
        {"a\x80", "a\u00c7"},
        {"\xC2\x85", "\u252c\u00e0"},
        {"\xED\xA0\x80", "\u03c6\u00e1\u00c7"},
        {"caf\xC3", "caf\u251c"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(pageText(c.bytes), c.shown) << c.bytes;
    }
    EXPECT_EQ(pageText("one\ntwo <b>", true), "one\ntwo &lt;b&gt;");
}

TEST(ScriptString, TextStaysTextInsideAScript) {
    const TextCase cases[] = {
        {"plain", "\"plain\""},
        {"</script><script>alert(1)</script>",
         "\"\\u003c/script>\\u003cscript>alert(1)\\u003c/script>\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {"first\n  +second", "\"first\\n  +second\""},
        {"caf\x82 \x01", "\"caf\u00e9 \u263a\""},
        {"na\u00efve", "\"na\u00efve\""},
        {"it's & <b>", "\"it's & \\u003cb>\""},
    };
    for (const TextCase& c : cases) {
        std::string out;
        appendScriptString(out, c.bytes);
        EXPECT_EQ(out, c.shown) << c.bytes;
    }
}

TEST(PercentEncoded, OnlyUnreservedBytesStay) {
    EXPECT_EQ(percentEncoded("FILE-1.2_x~.ZIP"), "FILE-1.2_x~.ZIP");
    EXPECT_EQ(percentEncoded("a b%\"#?&/:\\<'"), "a%20b%25%22%23%3F%26%2F%3A%5C%3C%27");
    EXPECT_EQ(percentEncoded("caf\x82\xFF"), "caf%82%FF");
    EXPECT_EQ(percentEncoded("javascript:alert(1)"), "javascript%3Aalert%281%29");
}

TEST(FileLink, AreaAndNameAreEncodedAndTheRestOfTheTemplateStays) {
    struct LinkCase {
        const char* linkTemplate;
        const char* area;
        const char* name;
        const char* link;
    };
    const LinkCase cases[] = {
        {"https://bbs.org/get/%a/%f", "UTILS", "SYSMON.ZIP",
         "https://bbs.org/get/UTILS/SYSMON.ZIP"},
        {"https://bbs.org/get?a=%a&f=%f&x=%20", "A&B", "Q\"UOTE#1.ZIP",
         "https://bbs.org/get?a=A%26B&f=Q%22UOTE%231.ZIP&x=%20"},
        {"%f", "X", "javascript:alert(1)", "javascript%3Aalert%281%29"},
        {"files/%a/%f%", "<A>", "100%.ZIP", "files/%3CA%3E/100%25.ZIP%"},
        {"/x/%F/%%f", "A", "N", "/x/%F/%N"},
    };
    for (const LinkCase& c : cases) {
        EXPECT_EQ(fileLink(c.linkTemplate, c.area, c.name), c.link) << c.linkTemplate;
    }
}

}  // namespace
}  // namespace quorbel::batch
