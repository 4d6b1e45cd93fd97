// One change made in the duplicate review, carried at once into the files.bbs
// of the duplicate's area and into the main panes that show that area. The
// duplicate is found in its list as the search found it: by the name its
// line gives and by which line of that name it was, so that FOO.ZIP and
// SUB\FOO.ZIP, or two lines of one name, are never taken for each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "filelist/file_pane.hpp"
#include "ops/operation_context.hpp"

namespace quorbel::search {

enum class DuplicateAction {
    kRemove = 0,       // the entry leaves its list, the file stays
    kDelete = 1,       // the file is deleted and the entry leaves its list
    kDescription = 2,  // the list's entry takes the duplicate's description
};

// Where a duplicate stands in its area's list: the name as its line writes
// it (without fill) and how many earlier lines of that area give the same
// name, case ignored.
struct ListPlace {
    std::string name;
    std::int32_t occurrence = 0;
};

// The places of the duplicates, taken before addFileInformation turns their
// names into full paths.
std::vector<ListPlace> listPlaces(const filelist::FileList& duplicates);

enum class ActionResult {
    kDone,
    kNotFound,    // the list no longer holds the entry: nothing was changed
    kNotDeleted,  // the file could not be deleted: the entry stays
    kNotSaved,    // the list could not be read or written
};

// Applies `action` to duplicate `index` of `review` (whose places are
// `places`): the area's files.bbs is read, changed and saved (with its
// first-time backup), each main pane of the area changed alike, and after a
// remove or delete the duplicate leaves the review. Every failure is told.
ActionResult applyDuplicateAction(ops::OperationContext& context, filelist::FilePane& review,
                                  std::vector<ListPlace>& places, std::int32_t index,
                                  DuplicateAction action);

}  // namespace quorbel::search
