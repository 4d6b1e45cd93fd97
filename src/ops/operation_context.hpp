// What the file operations of the main screen work with: the dialogs they
// ask and show through, the areas and settings, the message boxes, the panes
// (through PaneAccess) and the clock their timed boxes wait on.
#pragma once

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "filelist/merge/late_lines.hpp"
#include "ops/operation_dialogs.hpp"
#include "ops/pane_access.hpp"
#include "platform/process/clock.hpp"

namespace quorbel::ops {

struct OperationContext {
    OperationDialogs& dialogs;
    AreaTable& areas;
    const AppConfig& config;
    MessageBoxes& messages;
    PaneAccess& panes;
    platform::Sleeper& sleeper;
    // Carries on with the lines a BBS writes into a list a save replaced;
    // none: each save carries them itself before it returns.
    filelist::LateLineCarrier* lateLines = nullptr;
};

}  // namespace quorbel::ops
