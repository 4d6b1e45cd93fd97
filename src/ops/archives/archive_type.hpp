// Which archiver handles a file: the archive kind from its name's extension,
// and the archive path as an outside program gets it.
#pragma once

#include <string>
#include <string_view>

#include "core/app_config.hpp"

namespace quorbel::ops {

// The kind from the text after the first dot of the final component (cut
// at its first blank): zip, arj, lzh or arc in any case; kNoArchive for
// anything else, so A.B.ZIP is no archive.
int archiveType(std::string_view nameOrPath);

// An archive's host path as an argument: cut at its first blank, and made
// absolute, because the archiver runs in a temporary directory and a name
// beginning with '-' must never read as one of its options.
std::string archiveArgument(std::string_view hostPath);

}  // namespace quorbel::ops
