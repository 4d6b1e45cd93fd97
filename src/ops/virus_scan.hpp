// The virus scan of an archive: extracted into a temporary directory of its
// own (with the time limit) and the configured scanner run over what came
// out, directory by directory. A clean tree is removed; a tree the scanner
// found something in is kept for the sysop to look at.
#pragma once

#include <string>

#include "filelist/file_entry.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::ops {

// Extracts the entry's archive into a new temporary directory, whose path
// goes to `directory`. 0 on success; 1 after a message. A failed extraction
// keeps what came out; a file that is no archive leaves no directory.
int extractArchive(OperationContext& context, const filelist::FileEntry& entry,
                   std::string& directory);

// Runs VirusCheck over the directory's entries (every name, dot names
// included), then over each subdirectory the same way, removing each
// directory whose scan was clean. A scanner that ran and reported a problem
// is a finding: the sysop is told where the files are. Only a scanner that
// could not start is "Could not spawn virus scanner" (its directory is
// removed, nothing having been found in it). Returns true when every scan
// was clean.
bool scanExtracted(OperationContext& context, const std::string& directory,
                   const std::string& archiveName);

// Alt-N on one entry: extraction, then the scan, or "Could not un-archive".
void scanEntry(OperationContext& context, const filelist::FileEntry& entry);

}  // namespace quorbel::ops
