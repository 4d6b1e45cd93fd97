// The operations' tests share one world: a temporary tree, an 80x25 memory
// screen with its window layer and the main screen's dialogs on it (so a
// test answers a question by pushing keys), the areas and settings,
// recording messages, the panes (counting redraws unless the test brings
// its own PaneAccess), a recording sleeper, and the OperationContext over
// them all. A test's run derives from it and lays out its areas and lists.
#pragma once

#include <string>

#include "app/screen/screen_dialogs.hpp"
#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "ops/operation_context.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/counting_panes.hpp"
#include "support/recording_messages.hpp"
#include "support/recording_sleeper.hpp"
#include "support/temp_tree.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::testing {

template <class Panes = CountingPanes>
struct OperationsFixture {
    OperationsFixture() { layer.initWindows(10); }
    OperationsFixture(const OperationsFixture&) = delete;
    OperationsFixture& operator=(const OperationsFixture&) = delete;

    // A new area named `name` whose download directory is the tree's
    // `directory`, made now (the reference holds until the next area).
    AreaRecord& addArea(const std::string& name, const std::string& directory) {
        AreaRecord area;
        area.areaName = name;
        area.downloadDir = tree.makeDirectory(directory);
        areas.push_back(area);
        return areas.back();
    }

    TempTree tree;
    platform::MemoryScreen screen{80, 25};
    ui::WindowLayer layer{screen};
    AreaTable areas;
    AppConfig config;
    RecordingMessages messages;
    Panes panes;
    RecordingSleeper sleeper;
    ScreenDialogs dialogs{layer, sleeper};
    ops::OperationContext context{dialogs, areas, config, messages, panes, sleeper};
};

}  // namespace quorbel::testing
