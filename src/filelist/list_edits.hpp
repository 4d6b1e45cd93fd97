// The operations on a file list that every part of the program shares:
// removing, moving and inserting entries, marks, the text of a pane row and
// deleting an entry's file. Marks are kept pointing at the same entries.
#pragma once

#include <cstdint>
#include <string>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_list.hpp"

namespace quorbel::filelist {

// Takes the entry out of the list. The last member of a wildcard group is
// not taken out but becomes the pattern's line again (offline, named by the
// pattern), so that saving writes that line back. A pane's removeEntry
// (file_pane) also corrects the pane's view.
void removeEntry(FileList& list, std::int32_t index);

// Moves entry `from` to stand just before the entry that was at `before`
// (before may be count: to the end). The other entries keep their order.
void moveEntry(FileList& list, std::int32_t from, std::int32_t before);

// Inserts an entry named `name` before `position`; an empty name is asked
// for (askFileName), and an empty answer inserts nothing. A name beginning
// with COMMENTS makes a comment entry; otherwise the file is looked up in the
// directory. Sets `changed`. Returns true when an entry was inserted.
bool insertEntry(FileList& list, std::int32_t position, std::string name, const AreaTable& areas,
                 const AppConfig& config, MessageBoxes& messages);

bool isMarked(const FileList& list, std::int32_t index);

// One pane row: "*" or a blank for the mark, the final component of the name
// with its fill (a name longer than its fill gets one blank), the date and the
// size when shown (each with a blank), and the description.
std::string entryDisplayText(const FileList& list, std::int32_t index, bool showDate,
                             bool showSize);

// Deletes the entry's file from disk (the entry stays). kNo when the file
// system refuses (a read-only file is refused) or the entry names no file.
enum class [[nodiscard]] FileDeleted{kNo, kYes};
FileDeleted deleteEntryFile(const FileList& list, std::int32_t index, const AreaTable& areas,
                            const AppConfig& config);

}  // namespace quorbel::filelist
