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

// How an archive is read, by what its bytes say.
struct ArchiveFound {
    // The archiver row whose templates serve it: zip and lha read as
    // such, arj and arc by their own signatures; kNoArchive for the kinds
    // only the library reads. A file whose bytes name no archive keeps the
    // kind of its name, so its archiver gives today's verdict on it.
    int templateType = kNoArchive;
    // The library reads it in the process (zip, 7z, rar, lha, tar with its
    // compressors, cab, iso9660, cpio), whatever its name says.
    bool inProcess = false;
    bool known() const { return inProcess || templateType != kNoArchive; }
};

// `hostPath` may carry the list's fill blanks.
ArchiveFound findArchive(std::string_view hostPath);

// An archive's host path as an argument: cut at its first blank, and made
// absolute, because the archiver runs in a temporary directory and a name
// beginning with '-' must never read as one of its options.
std::string archiveArgument(std::string_view hostPath);

}  // namespace quorbel::ops
