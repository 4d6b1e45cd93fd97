#include "ops/macro_run.hpp"

#include <gtest/gtest.h>

#include "support/temp_tree.hpp"

namespace quorbel::ops {
namespace {

struct MacroCase {
    const char* directory;
    const char* name;
    std::vector<std::string> arguments;
};

TEST(MacroArguments, PathDirectoryBaseAndExtension) {
    testing::TempTree tree;
    const std::string files = tree.makeDirectory("files");
    tree.write("files/GAME.ZIP", "x");
    const platform::DriveMap drives{{'D', tree.root()}};
    const MacroCase cases[] = {
        {"D:\\FILES", "GAME.ZIP     ", {files + "/GAME.ZIP", files + "/", "GAME", ".ZIP"}},
        {"/srv/bbs/new", "README", {"/srv/bbs/new/README", "/srv/bbs/new/", "README"}},
        {"/srv/bbs/new",
         "/srv/other/A.B.LZH",
         {"/srv/other/A.B.LZH", "/srv/other/", "A.B", ".LZH"}},
        {"/srv/bbs/new",
         "it's;$(x).zip",
         {"/srv/bbs/new/it's;$(x).zip", "/srv/bbs/new/", "it's;$(x)", ".zip"}},
    };
    for (const MacroCase& c : cases) {
        EXPECT_EQ(macroArguments(c.directory, c.name, drives), c.arguments) << c.name;
    }
}

}  // namespace
}  // namespace quorbel::ops
