// Text printed where a terminal may show it: every byte that is not
// printable ASCII shows as its code-page-437 picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.hpp"

namespace quorbel::platform {
namespace {

TEST(VisibleText, EveryByteBeyondPrintableAsciiShowsAsItsPicture) {
    struct Case {
        std::string text;
        bool keepLineBreaks;
        std::string shown;
    };
    const Case cases[] = {
        {"PLAIN.ZIP ~!", false, "PLAIN.ZIP ~!"},
        {"\x1b[2J", false, "\u2190[2J"},
        {"\x07\x7f\x08\r", false, "\u2022\u2302\u25d8\u266a"},
        {"\x9b\x90\x9d\x80\xff", false, "\u00a2\u00c9\u00a5\u00c7\u00a0"},
        {"one\n + two", false, "one\u25d9 + two"},
        {"one\n + two\x1b", true, "one\n + two\u2190"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visibleText(c.text, c.keepLineBreaks), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace quorbel::platform
