// The review screen of the duplicate search: the duplicates in a window over
// the whole screen below the menu bar, shown like a main pane, where the
// sysop marks them, edits their descriptions, removes their entries or
// deletes their files. Every change goes at once into the files.bbs of the
// duplicate's area and into a main pane that shows that area.
#pragma once

#include <vector>

#include "app/app.hpp"
#include "search/content_check.hpp"
#include "search/duplicate_action.hpp"

namespace quorbel {

// Returns after Esc, or when no duplicate is left. `places` tells where each
// duplicate stands in its area's list and follows the list's changes. With
// `contents` (DupeCheckContent) each entry's first row shows its finding in
// the window's last column.
void reviewDuplicates(App& app, filelist::FilePane& duplicates,
                      std::vector<search::ListPlace>& places,
                      std::vector<search::ContentMatch> contents = {});

}  // namespace quorbel
