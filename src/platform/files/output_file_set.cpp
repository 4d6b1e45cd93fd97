#include "platform/files/output_file_set.hpp"

#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>

#include "platform/files/descriptor_io.hpp"
#include "platform/files/output_file.hpp"
#include "platform/files/temp_files.hpp"

namespace quorbel::platform {

OutputFileSet::~OutputFileSet() {
    for (const Written& file : written_) {
        ::unlink(file.temporaryPath.c_str());
        forgetTemporary(file.temporaryPath);
    }
}

int OutputFileSet::add(const std::string& path, std::string_view contents) {
    OutputFile file;
    if (const int error = file.open(path, OutputFile::StaleTemporaries::kLeave); error != 0) {
        return error;
    }
    file.write(contents);
    Written written;
    if (const int error = file.closeUnplaced(written.temporaryPath, written.path); error != 0) {
        return error;
    }
    // What killed runs left is cleared once for each directory, not once
    // for each of its thousands of pages.
    if (const std::string directory = directoryOf(written.path); swept_.insert(directory).second) {
        removeStaleTemporariesIn(directory);
    }
    written_.push_back(std::move(written));
    return 0;
}

void OutputFileSet::commit(const std::function<void(const std::string&, int)>& failed) {
    std::set<std::string> directories;
    for (const Written& file : written_) {
        directories.insert(directoryOf(file.path));
    }
    // One sync of each file system that holds them, where each file would
    // have had its own; a directory that cannot be synced keeps its files
    // out of place.
    std::map<std::string, int> syncErrors;
    for (const std::string& directory : directories) {
        const int fd = openDirectory(directory);
        if (fd < 0 || ::syncfs(fd) != 0) {
            syncErrors[directory] = lastError();
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    for (const Written& file : written_) {
        const auto syncError = syncErrors.find(directoryOf(file.path));
        int error = syncError != syncErrors.end() ? syncError->second : 0;
        if (error == 0 && ::rename(file.temporaryPath.c_str(), file.path.c_str()) != 0) {
            error = lastError();
        }
        if (error != 0) {
            ::unlink(file.temporaryPath.c_str());
            failed(file.path, error);
        }
        forgetTemporary(file.temporaryPath);
    }
    written_.clear();
    for (const std::string& directory : directories) {
        syncDirectory(directory);
    }
}

}  // namespace quorbel::platform
