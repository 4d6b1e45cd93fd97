/*
 * Checks a set of output files that are staged first and put in place all at once. add() writes
 * each file's new content to a temporary file beside its place and returns 0 or an errno value
 * such as EACCES. commit() moves each staged file into place and calls the given callback with the
 * path and an int for each one it could not place. A set destroyed without a commit removes its
 * temporary files and leaves the old files as they were.
 */
#include "platform/files/output_file_set.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "support/temp_tree.hpp"

namespace quorbel::platform {
namespace {

namespace fs = std::filesystem;

// What the directory holds besides the files named: temporary files left.
std::vector<std::string> leftovers(const std::string& directory) {
    // Any name starting with a dot counts, because the staged temporary files are dot-named, so a
    // tree under test must hold no other dot files.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".")) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(OutputFileSet, PutsEveryFileInPlaceAndReportsTheOnesRefused) {
    testing::TempTree tree;
    tree.write("web/old.html", "old page");
    tree.write("web/kept.html", "read-only page");
    ::chmod(tree.path("web/kept.html").c_str(), 0444);
    tree.write("elsewhere/target.js", "old data");
    // web/linked.js points into another directory, so the commit must write through the link into
    // elsewhere/target.js and keep the link itself.
    fs::create_symlink(tree.path("elsewhere/target.js"), tree.path("web/linked.js"));

    OutputFileSet files;
    EXPECT_EQ(files.add(tree.path("web/old.html"), "new page"), 0);
    EXPECT_EQ(files.add(tree.path("web/new.js"), "new data"), 0);
    EXPECT_EQ(files.add(tree.path("web/linked.js"), "linked data"), 0);
    // A refused file is never staged: the commit leaves it unchanged and does not report it to the
    // callback.
    EXPECT_EQ(files.add(tree.path("web/kept.html"), "must not land"), EACCES);
    // Nothing is in place before the commit.
    EXPECT_EQ(tree.read("web/old.html"), "old page");
    EXPECT_FALSE(fs::exists(tree.path("web/new.js")));

    std::vector<std::string> failed;
    // Only the path is recorded; the int passed with it is ignored here.
    files.commit([&](const std::string& path, int) { failed.push_back(path); });
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(tree.read("web/old.html"), "new page");
    EXPECT_EQ(tree.read("web/new.js"), "new data");
    EXPECT_EQ(tree.read("web/kept.html"), "read-only page");
    EXPECT_TRUE(fs::is_symlink(tree.path("web/linked.js"))) << "the link stays a link";
    EXPECT_EQ(tree.read("elsewhere/target.js"), "linked data");
    EXPECT_TRUE(leftovers(tree.path("web")).empty());
    EXPECT_TRUE(leftovers(tree.path("elsewhere")).empty());
}

TEST(OutputFileSet, FilesNeverCommittedLeaveTheirPlacesAndNoTemporaryFiles) {
    testing::TempTree tree;
    tree.write("web/old.html", "old page");
    {
        OutputFileSet files;
        ASSERT_EQ(files.add(tree.path("web/old.html"), "new page"), 0);
        ASSERT_EQ(files.add(tree.path("web/new.html"), "new"), 0);
        // Before the set goes out of scope, each of the two added files has one dotted temporary
        // file in web.
        EXPECT_EQ(leftovers(tree.path("web")).size(), 2u) << "written beside their places";
    }
    EXPECT_EQ(tree.read("web/old.html"), "old page");
    EXPECT_FALSE(fs::exists(tree.path("web/new.html")));
    EXPECT_TRUE(leftovers(tree.path("web")).empty());
}

TEST(OutputFileSet, AFileWhoseDirectoryWentIsReportedNotLost) {
    testing::TempTree tree;
    tree.write("gone/page.html", "old");
    OutputFileSet files;
    ASSERT_EQ(files.add(tree.path("gone/page.html"), "new"), 0);
    ASSERT_EQ(files.add(tree.path("stays.html"), "new"), 0);
    // Removing the directory after add() also removes the staged file in it, so only that path is
    // reported while stays.html is still put in place.
    fs::remove_all(tree.path("gone"));
    std::vector<std::string> failed;
    files.commit([&](const std::string& path, int) { failed.push_back(path); });
    EXPECT_EQ(failed, std::vector<std::string>{tree.path("gone/page.html")});
    EXPECT_EQ(tree.read("stays.html"), "new");
}

}  // namespace
}  // namespace quorbel::platform
