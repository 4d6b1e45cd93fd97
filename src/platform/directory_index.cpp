/*
 * Lists a directory's file names once, sorts them, and keeps a set of the exact names beside a map
 * from each ASCII-lowercased name to a name. resolve tries the exact set first, then the folded
 * map.
 */
#include "platform/directory_index.hpp"

#include <algorithm>

#include "platform/file_system.hpp"

namespace quorbel::platform {

namespace {

// Only ASCII A to Z are lowered; every other byte, UTF-8 included, is left as it is.
std::string folded(std::string_view name) {
    std::string result(name);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return result;
}

}  // namespace

DirectoryIndex::DirectoryIndex(const std::string& directory) : directory_(directory) {
    std::vector<std::string> names = findFileNames(directory);
    // Sorting first matters because emplace never overwrites, so the map keeps the earliest name.
    std::sort(names.begin(), names.end());
    byFoldedName_.reserve(names.size());
    exact_.reserve(names.size());
    for (std::string& name : names) {
        exact_.insert(name);
        byFoldedName_.emplace(folded(name), std::move(name));  // keeps the first in name order
    }
}

std::optional<std::string> DirectoryIndex::resolve(std::string_view name) const {
    if (exact_.contains(std::string(name))) {
        return std::string(name);
    }
    if (const auto match = byFoldedName_.find(folded(name)); match != byFoldedName_.end()) {
        return match->second;
    }
    return std::nullopt;
}

}  // namespace quorbel::platform
