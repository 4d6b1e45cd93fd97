// What the file operations of the main screen work with: the window layer
// for their dialogs, the areas and settings, the message boxes, the panes
// (through PaneAccess) and the clock their timed boxes wait on.
#pragma once

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/message_boxes.hpp"
#include "ops/pane_access.hpp"
#include "platform/process/clock.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ops {

struct OperationContext {
    ui::WindowLayer& layer;
    AreaTable& areas;
    const AppConfig& config;
    MessageBoxes& messages;
    PaneAccess& panes;
    platform::Sleeper& sleeper;
};

}  // namespace quorbel::ops
