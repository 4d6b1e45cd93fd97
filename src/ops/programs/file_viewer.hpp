// Showing files with the viewers quorbel.cfg names by extension (GIF, JPG,
// BMP, PCX, TIF, else TXT), one after the other in a background thread that
// reports in the status field.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "ops/status_field.hpp"

namespace quorbel::ops {

// What a viewer thread is handed: the names (list names, fill blanks
// allowed) and the directory a relative one is taken in.
struct ViewJob {
    std::vector<std::string> names;
    std::string directory;
};

// The viewer template for a name: the one of its extension (the text after
// the first dot, cut at a blank, in any case), else TXT.
const std::string& viewerFor(const AppConfig& config, std::string_view name);

// The thread's body: each file that is there and has a viewer is shown in
// turn, "Viewing:" and its name in the status field meanwhile; the field
// is cleared at the end. A missing file or viewer is passed over silently.
// `config` is the thread's own copy.
void viewFiles(const AppConfig& config, const std::shared_ptr<StatusField>& status,
               const ViewJob& job);

}  // namespace quorbel::ops
