// The texts an entry holds: the shared description, the size and date
// columns, and the wildcard group's pattern.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filelist/entry_texts.hpp"
#include "filelist/field_text.hpp"
#include "filelist/shared_text.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {
namespace {

// The comparison without filling the names agrees with the comparison of
// the filled names everywhere the blanks matter: short and long names,
// bytes below and above the blank, case.
TEST(CompareFilledNames, OrdersAsTheFilledNamesOrder) {
    const std::vector<std::string> names = {"",
                                            "A",
                                            "a",
                                            "A.ZIP",
                                            "a.zip",
                                            "A.ZIP!",
                                            "A.ZIP\x01",
                                            "A.ZIP ",
                                            "ABCDEFGH.ZIP",
                                            "ABCDEFGH.ZIPX",
                                            "abcdefgh.zip ",
                                            "ABCDEFGHIJKLMN",
                                            "ABCDEFGHIJKLM",
                                            "ABCDEFGHIJKL!",
                                            "B",
                                            "\xe9.ZIP"};
    const auto sign = [](int order) { return (order > 0) - (order < 0); };
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            EXPECT_EQ(sign(compareFilledNames(a, b)),
                      sign(platform::compareIgnoringCase(fillName(a), fillName(b))))
                << "\"" << a << "\" against \"" << b << "\"";
        }
    }
}

TEST(SharedText, HoldersShareUntilOneChangesIt) {
    SharedText first("Pascal compiler");
    SharedText second = first;
    EXPECT_TRUE(first.sharesTextWith(second));
    second += " with sources";
    EXPECT_FALSE(first.sharesTextWith(second));
    EXPECT_EQ(first, "Pascal compiler");
    EXPECT_EQ(second, "Pascal compiler with sources");

    SharedText third = first;
    third.appendLine(" + second line");
    EXPECT_EQ(first, "Pascal compiler");
    EXPECT_EQ(third, "Pascal compiler\n + second line");
}

TEST(SharedText, GrowsOneCharacterAtATimeAcrossManyBlocks) {
    // Additions within a block's room and past it, up to a text far longer
    // than any first block: every character stays where it was put.
    SharedText text;
    std::string expected;
    for (int i = 0; i < 600; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        text += c;
        expected += c;
        if (i % 97 == 0) {
            text.appendLine("x");
            expected += "\nx";
        }
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), expected.size());
}

TEST(SharedText, EmptyTextsAndConversions) {
    SharedText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
    EXPECT_FALSE(empty.sharesTextWith(SharedText()));
    empty += "";
    EXPECT_TRUE(empty.empty());
    empty += "now";
    const std::string copy = empty;
    EXPECT_EQ(copy, "now");
    EXPECT_EQ(empty + "!", "now!");
    SharedText moved = std::move(empty);
    EXPECT_EQ(moved, "now");
}

TEST(FieldText, HoldsEveryTextTheColumnsShow) {
    struct Case {
        std::string text;
    };
    const Case cases[] = {{""},
                          {"       "},
                          {"OFFLINE "},
                          {"31/12/26"},
                          {"18446744073709551615"}};  // the largest size there is
    for (const Case& c : cases) {
        const FieldText<20> field(c.text);
        EXPECT_EQ(field, c.text);
        EXPECT_EQ(field.size(), c.text.size());
    }
    FieldText<10> date = "01/02/03";
    date = "-------";
    EXPECT_EQ(std::string(date.view()), "-------");
}

TEST(GroupPattern, MembershipIsTheVeryPatternNotItsText) {
    const auto a = std::make_shared<const std::string>("*.ZIP");
    const auto b = std::make_shared<const std::string>("*.ZIP");
    auto member = a;
    EXPECT_EQ(member, a);
    EXPECT_FALSE(member == b);
    EXPECT_EQ(*member, "*.ZIP");
    EXPECT_EQ(member.get(), a.get());
    member.reset();
    EXPECT_EQ(member, nullptr);
    EXPECT_FALSE(member);
    EXPECT_EQ(*a, "*.ZIP") << "the others keep the pattern";
}

}  // namespace
}  // namespace quorbel::filelist
