// FileEntry: one line-entry of an area's file list — a file named in
// files.bbs with what the directory says about it, or a comment line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "filelist/field_text.hpp"
#include "filelist/shared_text.hpp"

namespace quorbel::filelist {

// Values of FileEntry::status.
inline constexpr std::uint8_t kPresent = 0;
inline constexpr std::uint8_t kReadOnly = 1;
inline constexpr std::uint8_t kComment = 2;
inline constexpr std::uint8_t kOffline = 4;

// Names are filled out with blanks so that their final component is at least
// this long: descriptions then line up in one column.
inline constexpr std::size_t kNameField = 13;

inline constexpr std::string_view kCommentName = "COMMENTS     ";
inline constexpr std::string_view kCommentSizeText = "-------";
inline constexpr std::string_view kCommentDateText = "--------";
inline constexpr std::string_view kOfflineSizeText = "       ";
inline constexpr std::string_view kOfflineDateText = "OFFLINE ";

struct FileEntry {
    // As written in files.bbs (an absolute name normalised), filled out with
    // blanks; the blanks are never part of the file name.
    std::string name;
    // For a comment: the whole comment line. Extended description lines
    // follow, each after a newline character. The members of a wildcard
    // line share one text until one of them is changed.
    SharedText description;
    // The wildcard text shared by every entry made from one wildcard line;
    // group membership is pointer identity. Null for other entries.
    std::shared_ptr<const std::string> pattern;
    // The size and date columns: room for the twenty digits of any size a
    // file can have, and for any date ("dd/mm/yyy").
    FieldText<20> sizeText;
    FieldText<10> dateText;
    std::int32_t areaIndex = 0;
    std::uint8_t status = kOffline;

    bool isComment() const { return status == kComment; }
};

// A comment entry holding `text` as its line.
FileEntry makeCommentEntry(std::string text, std::int32_t areaIndex);

// Shows the entry as not found in the directory.
void setOffline(FileEntry& entry);

// copyEntry: the destination becomes a copy of the source with its own
// description text; the wildcard pattern stays shared.
void copyEntry(FileEntry& destination, const FileEntry& source);

}  // namespace quorbel::filelist
