// A real temporary directory for one test, removed with everything in it
// when the test ends, and small helpers to lay files into it.
#pragma once

#include <string>
#include <string_view>

namespace quorbel::testing {

class TempTree {
  public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const;

    // Writes `bytes` to `relative`, making the directories on the way.
    std::string write(std::string_view relative, std::string_view bytes) const;
    std::string read(std::string_view relative) const;
    std::string makeDirectory(std::string_view relative) const;

  private:
    std::string root_;
};

// Runs `body` with the current directory changed to `directory`.
class CurrentDirectory {
  public:
    explicit CurrentDirectory(const std::string& directory);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    std::string previous_;
};

}  // namespace quorbel::testing
