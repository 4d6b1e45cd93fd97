/*
 * Makes one temporary directory per test and removes it, with all it holds, on destruction; path,
 * write, read and makeDirectory all resolve relative names under that root. CurrentDirectory
 * switches the process's working directory for its lifetime and switches back on destruction,
 * ignoring any error there.
 */
#include "support/temp_tree.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/temp_files.hpp"

namespace quorbel::testing {

namespace fs = std::filesystem;

TempTree::TempTree() {
    root_ = platform::makeTemporaryDirectory(fs::temp_directory_path().string());
    if (root_.empty()) {
        ADD_FAILURE() << "cannot make a temporary directory";
        return;
    }
    // The test's own tree, not an operation's: a signal clean-up leaves it.
    platform::keepTemporaryTree(root_);
}

// Removal of read-only fixtures needs owner rights first. The walk gives each directory those
// rights when the iterator stands on it, before increment descends into it, so even an unreadable
// directory can be walked.
TempTree::~TempTree() {
    std::error_code ignored;
    // Make everything writable again so that read-only fixtures go too.
    for (auto it = fs::recursive_directory_iterator(root_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Links are skipped because fs::permissions follows a link by default and would change its
        // target instead.
        if (!it->is_symlink()) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    // The iterator never visits the root itself, so the root gets its rights here.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    platform::removeTree(root_);
}

std::string TempTree::path(std::string_view relative) const {
    return (fs::path(root_) / relative).string();
}

std::string TempTree::write(std::string_view relative, std::string_view bytes) const {
    const fs::path target = fs::path(root_) / relative;
    fs::create_directories(target.parent_path());
    // trunc replaces an existing file whole, and binary keeps the bytes unchanged; the full path
    // is returned for the test to pass on.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target.string();
}

std::string TempTree::read(std::string_view relative) const {
    // A file that cannot be opened reads as an empty string, because inserting its buffer puts no
    // characters into `contents`.
    std::ifstream in(fs::path(root_) / relative, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::string TempTree::makeDirectory(std::string_view relative) const {
    const fs::path target = fs::path(root_) / relative;
    fs::create_directories(target);
    return target.string();
}

// The old directory is saved before the change. If `directory` cannot be entered, current_path
// throws, the object is never made, and no restore runs.
CurrentDirectory::CurrentDirectory(const std::string& directory)
    : previous_(fs::current_path().string()) {
    fs::current_path(directory);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ignored;
    // The error-code form keeps the destructor from throwing.
    fs::current_path(previous_, ignored);
}

}  // namespace quorbel::testing
