/*
 * Works out the paths of an area's files.bbs, of each entry's file and of a list's backup.
 * listDataPath gives the path the area record names. listHostPath and entryHostPath map a path
 * onto this file system through the config's DriveMap.
 */
#include "filelist/list_paths.hpp"

#include "filelist/entry_texts.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

std::string listDataPath(const AreaRecord& area) {
    return area.listPath.empty() ? platform::joinPath(area.downloadDir, "files.bbs")
                                 : area.listPath;
}

std::string listHostPath(const AreaRecord& area, const AppConfig& config) {
    return platform::hostPath(listDataPath(area), config.DriveMap);
}

std::string entryHostPath(const FileEntry& entry, const AreaRecord& area, const AppConfig& config) {
    const std::string_view name = fileNameOf(entry.name);
    if (platform::isAbsolutePath(name)) {
        return platform::hostPath(name, config.DriveMap);
    }
    return platform::hostPath(platform::joinPath(area.downloadDir, name), config.DriveMap);
}

std::string backupPathFor(std::string_view listPath) {
    std::string backup(listPath);
    // A path of two or more characters loses its last two characters to "kp". A shorter one only
    // gets "kp" appended, so "a" gives "akp".
    if (backup.size() >= 2) {
        backup.replace(backup.size() - 2, 2, "kp");
    } else {
        backup += "kp";
    }
    return backup;
}

}  // namespace quorbel::filelist
