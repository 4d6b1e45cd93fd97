/*
 * Checks that DirectoryIndex, built from one directory, resolves a name to an existing file's real
 * name without regard to case. An exact spelling wins over names that differ only in case, and
 * among those the first in name order wins. Directories, unknown names and a directory that does
 * not exist all give nullopt.
 */
#include "platform/files/directory_index.hpp"

#include <gtest/gtest.h>

#include "support/temp_tree.hpp"

namespace quorbel::platform {
namespace {

TEST(DirectoryIndex, ResolvesNamesWithoutRegardToCase) {
    testing::TempTree tree;
    tree.write("dir/Foo.Zip", "");
    tree.write("dir/FOO.ZIP", "");
    tree.write("dir/bar.txt", "");
    tree.makeDirectory("dir/SUB");
    const DirectoryIndex index(tree.path("dir"));
    EXPECT_EQ(index.resolve("Foo.Zip"), "Foo.Zip") << "the name itself wins";
    EXPECT_EQ(index.resolve("foo.zip"), "FOO.ZIP") << "else the first in name order";
    EXPECT_EQ(index.resolve("BAR.TXT"), "bar.txt");
    EXPECT_EQ(index.resolve("sub"), std::nullopt) << "directories are not files";
    EXPECT_EQ(index.resolve("missing"), std::nullopt);
    EXPECT_EQ(DirectoryIndex(tree.path("nowhere")).resolve("x"), std::nullopt);
}

}  // namespace
}  // namespace quorbel::platform
