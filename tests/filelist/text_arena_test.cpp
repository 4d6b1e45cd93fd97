#include "filelist/text_arena.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorbel::filelist {
namespace {

// Texts over many blocks, some longer than a block, each lengthened line by
// line as an extended description is: every view still reads what was put
// there, after all the others were made.
TEST(TextArena, EveryTextKeepsItsBytesAcrossBlocks) {
    TextArena arena;
    std::vector<std::string_view> views;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string first = "text " + std::to_string(i);
        std::string_view view = arena.add(first, i % 2 == 0 ? "" : "/member");
        std::string whole = first + (i % 2 == 0 ? "" : "/member");
        for (int line = 0; line < i % 4; ++line) {
            const std::string more = "\n  + line " + std::string(i % 500 == 0 ? 70000 : 20, 'x');
            view = arena.extend(view, more);
            whole += more;
        }
        views.push_back(view);
        expected.push_back(whole);
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        ASSERT_EQ(views[i], expected[i]) << i;
    }
}

TEST(TextArena, AnEarlierTextIsCopiedWhenLengthenedNotOverwritten) {
    TextArena arena;
    const std::string_view first = arena.add("first");
    const std::string_view second = arena.add("second");
    const std::string_view longer = arena.extend(first, " and more");
    EXPECT_EQ(longer, "first and more");
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "second");
}

}  // namespace
}  // namespace quorbel::filelist
