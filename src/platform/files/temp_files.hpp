// Temporary names that nobody else can take first, and removing temporary
// trees without ever following a link out of them.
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

}  // namespace quorbel::platform
