/*
 * Tests macroArguments, which turns an area directory, an entry name and a drive map into the
 * arguments a macro receives. Those are the full path, the directory with a trailing slash, the
 * base name, and the extension when the name has one. The cases cover a drive letter mapped onto a
 * temporary tree, blanks trailing the name, a name that is already absolute, and shell characters
 * kept literally. Relative directories come out absolute against the current directory.
 */
#include "ops/programs/macro_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_tree.hpp"

namespace quorbel::ops {
namespace {

// One input pair and the exact argument list expected; a name without an extension gives three
// arguments, not four.
struct MacroCase {
    const char* directory;
    const char* name;
    std::vector<std::string> arguments;
};

TEST(MacroArguments, PathDirectoryBaseAndExtension) {
    testing::TempTree tree;
    const std::string files = tree.makeDirectory("files");
    tree.write("files/GAME.ZIP", "x");
    // Drive D stands for the tree's root, so the upper-case D:\FILES of the first case comes out
    // as the lower-case directory made above.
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
        // Streaming the name labels which case failed.
        EXPECT_EQ(macroArguments(c.directory, c.name, drives), c.arguments) << c.name;
    }
}

// An area directory given relative to the program's directory, even one
// beginning with '-', reaches the macro as an absolute path; a name that
// begins with '-' keeps it in the base name.
TEST(MacroArguments, PathAndDirectoryAreAbsolute) {
    // Expected paths are built from the process's current directory, against which relative area
    // directories are resolved.
    const std::string here = std::filesystem::current_path().string();
    const MacroCase cases[] = {
        {"-rf", "GAME.ZIP", {here + "/-rf/GAME.ZIP", here + "/-rf/", "GAME", ".ZIP"}},
        {"files/new", "-x.ZIP", {here + "/files/new/-x.ZIP", here + "/files/new/", "-x", ".ZIP"}},
        {"", "-n", {here + "/-n", here + "/", "-n"}},
    };
    for (const MacroCase& c : cases) {
        // An empty drive map, so no drive letter applies to these directories.
        const std::vector<std::string> arguments = macroArguments(c.directory, c.name, {});
        EXPECT_EQ(arguments, c.arguments) << c.name;
        // Path and directory must start with '/', so neither argument can begin with '-' whatever
        // the area directory is.
        EXPECT_EQ(arguments.at(0).front(), '/');
        EXPECT_EQ(arguments.at(1).front(), '/');
    }
}

}  // namespace
}  // namespace quorbel::ops
