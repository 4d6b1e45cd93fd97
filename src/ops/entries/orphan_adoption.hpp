// Adopting orphan files: files of an area's download directory that its
// list does not name get an entry, with the description their archive
// carries or the default one. Interactive (a progress window, and an 8.3
// name offered for a longer one) or batch (a report of every adoption, and
// dialogs that never ask).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_list.hpp"
#include "ops/operation_dialogs.hpp"

namespace quorbel::ops {

struct AdoptionContext {
    const AppConfig& config;
    const AreaTable& areas;
    MessageBoxes& messages;
    OperationDialogs& dialogs;       // the progress window, the short-name question
    std::ostream* report = nullptr;  // set: the batch form, which reports here
};

// The name ends in a dot and one to three characters that are one of
// `extensions` (without regard to case): FOO.ZIP, FOO.7Z, FOO.TAR.GZ.
bool hasAdoptedExtension(std::string_view name, const std::vector<std::string>& extensions);

// Whether a line naming the file reads back as that file: no blank, tab or
// other byte of 32 or less, no byte 127, '*', '?' or '\', and no '-' or
// `extendedDesc` in front (those would make it a wildcard line, a comment
// or a description line).
bool canStandInList(std::string_view name, char extendedDesc);

// The first entry whose final name component begins with `name` (without
// regard to case, over the length of `name`), or -1.
std::int32_t findEntryByName(const filelist::FileList& list, std::string_view name);

// Adds an entry at the end of `list` for every orphan that qualifies, in
// directory order; returns how many (0 also when the download directory is
// not there). The caller marks the list changed.
int adoptOrphans(AdoptionContext& context, filelist::FileList& list);

}  // namespace quorbel::ops
