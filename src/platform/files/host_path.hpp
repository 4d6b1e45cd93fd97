// hostPath: the one road from a path as the BBS data writes it (drive
// letters, `\`, any case) to a path the Linux file system understands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorbel::platform {

// One `DriveMap` line of the configuration: drive letter to a directory.
struct DriveMapping {
    char drive = 0;  // upper case
    std::string directory;
};

using DriveMap = std::vector<DriveMapping>;

// Parses the value of a `DriveMap` line ("C: /home/bbs/c"). Returns false,
// leaving `mapping` alone, when the value does not start with a drive letter
// and a colon followed by a directory.
[[nodiscard]] bool parseDriveMapping(std::string_view value, DriveMapping& mapping);

// Turns `\` into `/`, maps a leading drive letter through `drives` (an
// unmapped drive is dropped), then, when the result does not exist as
// written, resolves it component by component without regard to case. A last
// component that does not exist stays as written.
std::string hostPath(std::string_view path, const DriveMap& drives);

}  // namespace quorbel::platform
