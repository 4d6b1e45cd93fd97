#include "platform/files/directory_index.hpp"

#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::platform {

DirectoryIndex::DirectoryIndex(const std::string& directory) : directory_(directory) {
    std::vector<std::string> names = findFileNames(directory);
    byFoldedName_.reserve(names.size());
    for (std::string& name : names) {
        auto [slot, added] = byFoldedName_.try_emplace(foldedText(name), name);
        if (!added) {
            // Names that differ only in case: the first in name order answers
            // for all of them, and each still answers for itself.
            if (name < slot->second) {
                std::swap(name, slot->second);
            }
            caseTwins_.insert(std::move(name));
        }
    }
}

std::optional<std::string> DirectoryIndex::resolve(std::string_view name) const {
    const auto match = byFoldedName_.find(foldedText(name));
    if (match == byFoldedName_.end()) {
        return std::nullopt;
    }
    if (match->second != name && caseTwins_.contains(std::string(name))) {
        return std::string(name);
    }
    return match->second;
}

}  // namespace quorbel::platform
