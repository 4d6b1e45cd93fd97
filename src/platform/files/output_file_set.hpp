// OutputFileSet: many files replaced at once (the pages of a web listing,
// two for each of thousands of areas). Each is written whole to its
// temporary file beside its place as an OutputFile does; then one sync of
// the file system makes them all durable, rather than a sync for each
// file; then each is renamed into place and the directories are synced.
// Whatever happens, each file is its old one or its new one, whole.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::platform {

class OutputFileSet {
  public:
    OutputFileSet() = default;
    // Removes the temporary files of what was added but not committed.
    ~OutputFileSet();
    OutputFileSet(const OutputFileSet&) = delete;
    OutputFileSet& operator=(const OutputFileSet&) = delete;

    // Writes `contents` as the file that will take the place of `path`
    // (refused as OutputFile::open refuses). 0, or the error number: that
    // file is then left out and its place untouched.
    [[nodiscard]] int add(const std::string& path, std::string_view contents);

    // Puts every file added into its place; `failed` hears of each one that
    // could not be put there (its place untouched) with the error number.
    void commit(const std::function<void(const std::string& path, int error)>& failed);

  private:
    struct Written {
        std::string temporaryPath;
        std::string path;
    };
    std::vector<Written> written_;
    std::set<std::string> swept_;  // the directories cleared of stale files
};

}  // namespace quorbel::platform
