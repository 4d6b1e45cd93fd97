// The real Debian archivers for tests: the templates quorbel.cfg names for
// them, and archives made by them from files a test writes.
#pragma once

#include <string>
#include <vector>

#include "core/app_config.hpp"

namespace quorbel::testing {

// Sets the archiver rows (zip, arj, lzh, arc) as the README names them, and
// a short time limit.
void useRealArchivers(AppConfig& config);

// Makes `archive` (a name in `directory`) holding `members` (names in
// `directory`) with the archiver of its extension: zip, arj, arc, jlha for
// lzh, 7zz for 7z, GNU tar for tar, tgz, txz and tar with gz, bz2, xz or
// zst, gcab for cab, xorriso for iso. Members keep their paths; zip stores
// links as links. True when the archiver succeeded.
bool makeArchive(const std::string& directory, const std::string& archive,
                 const std::vector<std::string>& members);

// Runs a program in `directory` and waits; true when it exited with 0.
bool runIn(const std::string& directory, const std::vector<std::string>& arguments);

}  // namespace quorbel::testing
