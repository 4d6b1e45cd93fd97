// BatchContext: what every batch mode works with. Each mode runs over all
// areas without the screen, prints its progress to standard output and its
// messages to standard error.
#pragma once

#include <ostream>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_list.hpp"
#include "filelist/merge/late_lines.hpp"
#include "ops/programs/background_jobs.hpp"

namespace quorbel::batch {

struct BatchContext {
    const AppConfig& config;
    AreaTable& areas;
    std::ostream& out;          // progress
    MessageBoxes& messages;     // problems, as their lines on standard error
    ops::BackgroundJobs& jobs;  // the threads that read areas ahead
    // Carries on with the lines a BBS writes into a list a save replaced;
    // none: each save carries them itself before it returns.
    filelist::LateLineCarrier* lateLines = nullptr;
};

// Saves an area's changed list as every batch mode does: a list that could
// not be written is reported through `messages` (and so counts against the
// run's exit status), and the other areas go on.
void saveAreaList(BatchContext& context, filelist::FileList& list, MessageBoxes& messages);

}  // namespace quorbel::batch
