// The virus scan of an archive: extracted into a temporary directory of its
// own (by the library's safe extraction where it reads the kind, else by
// the Extract template with the time limit; at most ExtractLimit MiB
// either way, so that a bomb is stopped before TempDir is full) and the configured scanner run over
// what came out, directory by directory. A clean tree is removed; a tree the scanner found
// something in is kept for the sysop to look at; a partial tree (a failed or stopped extraction, a
// stopped scan) is removed. While a program runs the screen says so ("Scanning FOO.ZIP ..."), and
// Esc ends it.
#pragma once

#include <string>

#include "filelist/file_entry.hpp"
#include "ops/operation_context.hpp"
#include "ops/programs/program_watch.hpp"

namespace quorbel::ops {

// What extractArchive gives back.
enum class [[nodiscard]] Extraction{
    kExtracted,
    kNotExtracted,  // after a message; "Could not un-archive" follows
    kStopped,       // Esc, time limit or bound; said so
};

// Extracts the entry's archive into a new temporary directory, whose path
// goes to `directory`. Whatever fails, no directory is left behind: a
// partial tree is no use to look at.
Extraction extractArchive(OperationContext& context, const filelist::FileEntry& entry,
                          std::string& directory, ProgramWatch* watch = nullptr);

// Runs VirusCheck over the directory's entries (every name, dot names
// included), then over each subdirectory the same way, removing each
// directory whose scan was clean. A scanner that ran and reported a problem
// is a finding: the sysop is told where the files are. Only a scanner that
// could not start is "Could not spawn virus scanner" (its directory is
// removed, nothing having been found in it). A scanner stopped before it
// finished (Esc, ProgramTimeout) found nothing and cleared nothing: the
// sysop is told so and the tree is removed. Returns true when every scan
// was clean.
bool scanExtracted(OperationContext& context, const std::string& directory,
                   const std::string& archiveName, ProgramWatch* watch = nullptr);

// Alt-N on one entry: extraction, then the scan, or "Could not un-archive".
// False when the sysop pressed Esc: the operation goes no further.
bool scanEntry(OperationContext& context, const filelist::FileEntry& entry);

}  // namespace quorbel::ops
