// DirectoryIndex: the names of one directory, listed once, to find many files
// in it without regard to case: one look at the directory instead of one
// case-insensitive search per file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorbel::platform {

class DirectoryIndex {
  public:
    // Lists `directory` (a host path); an unreadable directory is empty.
    explicit DirectoryIndex(const std::string& directory);

    // The name as it stands in the directory: `name` itself when it is there,
    // else the first in name order that equals it without regard to case.
    std::optional<std::string> resolve(std::string_view name) const;

    const std::string& directory() const { return directory_; }
    // True when the directory listed no name (also when it could not be read).
    bool empty() const { return byFoldedName_.empty(); }

  private:
    std::string directory_;
    // Folded name to the name that answers for it.
    std::unordered_map<std::string, std::string> byFoldedName_;
    // The other names of a folded name that more than one name has.
    std::unordered_set<std::string> caseTwins_;
};

}  // namespace quorbel::platform
