/*
 * Makes the two special kinds of entry: a comment line with fixed dash columns, and a file entry
 * shown as missing from the directory.
 */
#include "filelist/file_entry.hpp"

#include <utility>

namespace quorbel::filelist {

FileEntry makeCommentEntry(std::string text, std::int32_t areaIndex) {
    FileEntry entry;
    entry.name = kCommentName;
    entry.sizeText = kCommentSizeText;
    entry.dateText = kCommentDateText;
    entry.description = std::move(text);
    entry.status = kComment;
    entry.areaIndex = areaIndex;
    return entry;
}

// The name and description stay as they are; only the columns and the status change.
void setOffline(FileEntry& entry) {
    entry.dateText = kOfflineDateText;
    entry.sizeText = kOfflineSizeText;
    entry.status = kOffline;
}

void copyEntry(FileEntry& destination, const FileEntry& source) {
    destination = source;
}

}  // namespace quorbel::filelist
