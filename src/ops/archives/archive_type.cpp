/*
 * Works out which archiver handles a file: archiveType reads the kind from the name's extension,
 * findArchive reads it from the file's bytes and falls back on the name, and archiveArgument gives
 * the path an outside program is handed. All three first cut the host path at its first blank.
 */
#include "ops/archives/archive_type.hpp"

#include <array>

#include "platform/archives/archive_reader.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

int archiveType(std::string_view nameOrPath) {
    std::string_view name = platform::finalComponent(nameOrPath);
    // The cut drops the fill blanks a list pads names with.
    name = name.substr(0, name.find(' '));
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return kNoArchive;
    }
    const std::string_view extension = name.substr(dot + 1);
    constexpr std::array<std::string_view, 4> kExtensions{"zip", "arj", "lzh", "arc"};
    for (std::size_t i = 0; i < kExtensions.size(); ++i) {
        if (platform::equalsIgnoringCase(extension, kExtensions[i])) {
            // The kind is the extension's place in the array plus one, so "ARJ" gives 2.
            return static_cast<int>(i) + 1;
        }
    }
    return kNoArchive;
}

ArchiveFound findArchive(std::string_view hostPath) {
    const std::string path(hostPath.substr(0, hostPath.find(' ')));
    switch (platform::probeArchive(path)) {
        case platform::ArchiveFormat::kNone:
            // Bytes that name no format leave the kind to the name, read by templates only.
            return {archiveType(path), false};
        case platform::ArchiveFormat::kArj:
            return {kArj, false};
        case platform::ArchiveFormat::kArc:
            return {kArc, false};
        case platform::ArchiveFormat::kZip:
            return {kZip, true};
        case platform::ArchiveFormat::kLha:
            return {kLzh, true};
        default:
            // Any other format probeArchive reports is read by the library alone, so no template
            // row serves it.
            return {kNoArchive, true};
    }
}

std::string archiveArgument(std::string_view hostPath) {
    return platform::absolutePath(std::string(hostPath.substr(0, hostPath.find(' '))));
}

}  // namespace quorbel::ops
