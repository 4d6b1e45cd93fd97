// App: the program-wide state of one run (settings, the area table, the
// re-archive thread count, the screen, its window layer and the dialogs the
// operations ask through) and the streams and clock it talks through. main
// makes one; a test makes its own (with a memory screen) and throws it away.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

#include "app/screen/main_screen.hpp"
#include "app/screen/status_field_owner.hpp"
#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "core/conflict_questions.hpp"
#include "core/message_boxes.hpp"
#include "filelist/file_pane.hpp"
#include "ops/operation_dialogs.hpp"
#include "ops/programs/background_jobs.hpp"
#include "ops/programs/late_line_jobs.hpp"
#include "platform/process/clock.hpp"
#include "platform/terminal/screen.hpp"
#include "ui/window_layer.hpp"

namespace quorbel {

struct AppStreams {
    std::ostream& out;  // progress and start-up messages (standard output)
    std::ostream& err;  // batch-mode messages (standard error)
    platform::Sleeper& sleeper;
};

struct App {
    explicit App(AppStreams streams) : io(streams) {}

    AppStreams io;
    AppConfig config;
    AreaTable areas;
    // Every thread beside the main one is started and counted here; the
    // re-archive jobs it counts are the rearchiveThreads.
    ops::BackgroundJobs jobs;
    // Carries the lines a BBS writes on into a files.bbs a save replaced;
    // made with the run's message boxes and gone (after waiting) before them.
    std::unique_ptr<ops::LateLineJobs> lateLines;

    // Interactive runs only; a batch run never touches the terminal. When a
    // test sets `screen` beforehand, the interactive run uses it instead of
    // the terminal. The window layer (with the screen lock) is made on it,
    // and the operations' dialogs (ScreenDialogs) on the window layer.
    std::unique_ptr<platform::Screen> screen;
    std::unique_ptr<ui::WindowLayer> windows;
    std::unique_ptr<ops::OperationDialogs> dialogs;

    // The two panes (pane 1 is the upper or left one) and, while the
    // interactive screen runs, the main screen that shows them and the
    // message boxes of that screen.
    std::array<filelist::FilePane, 2> panes;
    std::unique_ptr<MainScreen> mainScreen;
    std::unique_ptr<MessageBoxes> messages;
    // The box a merged save asks about entries changed on both sides.
    std::unique_ptr<ConflictQuestions> conflicts;
    // The status field as viewer threads write to it; detached before the
    // screen goes, as a viewer may run on after the end.
    StatusFieldOwner statusField;
};

}  // namespace quorbel
