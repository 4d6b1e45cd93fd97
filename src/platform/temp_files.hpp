// Temporary names that nobody else can take first, removing temporary trees
// without ever following a link out of them, and replacing a file so that
// it is always either the old or the new one.
#pragma once

#include <string>
#include <string_view>

namespace quorbel::platform {

// The temporary directory: `configured` when set, else $TMP, else $TMPDIR,
// else /tmp.
std::string temporaryDirectory(std::string_view configured);

// An open, newly created file beside `path` (same directory), made with
// O_EXCL; fd -1 and `error` set when it could not be made.
struct TemporaryFile {
    int fd = -1;
    std::string path;
    int error = 0;
};

TemporaryFile createTemporaryBeside(const std::string& path);

// Makes <directory>/QRBLXXXXXX with mkdtemp. Empty on failure.
std::string makeTemporaryDirectory(const std::string& directory);

// Makes <directory>/QRBLXXXXXX<suffix> with mkstemps and closes it. Empty on
// failure.
std::string makeTemporaryFile(const std::string& directory, const std::string& suffix = "");

// Removes a tree; links are deleted, never entered. Returns 0 when all of it
// is gone.
int removeTree(const std::string& path);

// Replaces the file at `path` (through a symbolic link: the file it points
// to) with `contents`: written to a temporary file beside it, checked, given
// the old file's permission bits (and owner where allowed), synced, renamed
// into place, and the directory synced. On any error the old file is left as
// it was, the temporary file is removed, and the error number is returned.
// A read-only file or a directory is refused.
int replaceFile(const std::string& path, std::string_view contents);

// Appends `contents` to the file at `path` (creating it), checking the write
// and the close. A read-only file is refused.
int appendToFile(const std::string& path, std::string_view contents);

// Reads a whole file. Returns 0 or the error number.
int readWholeFile(const std::string& path, std::string& contents);

}  // namespace quorbel::platform
