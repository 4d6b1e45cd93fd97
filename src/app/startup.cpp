#include "app/startup.hpp"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "app/batch_options.hpp"
#include "app/main_loop.hpp"
#include "app/program_information.hpp"
#include "app/screen/area_change.hpp"
#include "app/screen/locked_messages.hpp"
#include "app/screen/screen_dialogs.hpp"
#include "app/shut_down.hpp"
#include "core/area_loaders.hpp"
#include "core/config_reader.hpp"
#include "core/message_boxes.hpp"
#include "ops/programs/file_base_step.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/temp_files.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/terminal/cp437.hpp"
#include "platform/terminal/terminal_screen.hpp"
#include "ui/dialogs/conflict_box.hpp"
#include "ui/dialogs/screen_message_boxes.hpp"
#include "ui/palette.hpp"
#include "ui/window_layer.hpp"

namespace quorbel {

namespace {

// The area table, or false after "Was not able to open" and the path.
bool loadAreaTable(App& app, MessageBoxes& messages) {
    if (loadAreas(app.config, app.areas) == LoadResult::kCannotOpen) {
        messages.messageBox2("Was not able to open", app.config.sysinfo);
        return false;
    }
    return true;
}

// The exit after the command-line options; the screen was never touched.
int batchShutDown(App& app, MessageBoxes& messages) {
    ops::runFileBaseProcessor(app.config, app.areas, messages, {});
    return 0;
}

constexpr int kWindowCapacity = 10;

// The areas the panes start with: Window1area and Window2area, or 0 and 1
// when out of range (0 for both when there is only one area).
void readFirstLists(App& app) {
    const auto count = static_cast<int>(app.areas.size());
    const auto startArea = [count](int wanted, int fallback) {
        if (wanted >= 0 && wanted < count) {
            return wanted;
        }
        return fallback < count ? fallback : 0;
    };
    showArea(app, app.mainScreen->view(0), startArea(app.config.Window1area, 0));
    showArea(app, app.mainScreen->view(1), startArea(app.config.Window2area, 1));
}

// The start banner stays up exactly as long as the areas and the first
// lists load.
bool showBannerAndLoad(App& app, MessageBoxes& messages) {
    ui::WindowLayer& layer = *app.windows;
    const ui::WindowSize size = layer.queryScreenSize();
    const ui::TextWindow banner =
        layer.createWindow(0, 0, size.width - 1, size.height - 1, ui::kNoBorder,
                           ui::palette::kBanner, ui::palette::kBanner);
    layer.openWindow(banner);
    layer.putTextAt(banner, 0, 0, "                              QUORBEL/2 v1.21");
    layer.paintCells(banner, 0, 0, ui::palette::kBannerName, size.width);
    layer.putTextAt(banner, 0, 2, "               An OS/2 File Manager for Maximus/Lora/SBBS/...");
    const bool loaded = loadAreaTable(app, messages);
    if (loaded && app.mainScreen && !app.areas.empty()) {
        readFirstLists(app);
    }
    layer.closeWindow(banner);
    layer.deleteWindow(banner);
    return loaded;
}

// The interactive run, up to where the main screen takes over: the screen
// is set up, the areas load under the banner, and the screen is given back
// exactly as it was found.
int runInteractive(App& app) {
    std::unique_ptr<platform::TerminalScreen> terminal;
    if (!app.screen) {
        std::string error;
        terminal = platform::TerminalScreen::open(error);
        if (!terminal) {
            app.io.out << "Quorbel/2 cannot use this terminal: " << error << "\n";
            app.io.out.flush();
            return kFatalExitStatus;
        }
    }
    const bool ownScreen = terminal != nullptr;
    platform::Screen& screen = terminal ? *terminal : *app.screen;
    if (screen.rows() < kFewestRows) {
        app.io.out << "Sorry, you must run in a screen with at least 20 rows\n";
        app.io.out.flush();
        return kFatalExitStatus;
    }
    if (terminal) {
        if (!terminal->start()) {
            app.io.out << "Quorbel/2 cannot set up the terminal.\n";
            app.io.out.flush();
            return kFatalExitStatus;
        }
        app.screen = std::move(terminal);
    }
    app.windows = std::make_unique<ui::WindowLayer>(*app.screen);
    app.windows->initWindows(kWindowCapacity);
    app.dialogs = std::make_unique<ScreenDialogs>(*app.windows, app.io.sleeper);
    app.messages = std::make_unique<ui::WindowMessages>(*app.windows, app.io.sleeper);
    app.conflicts = std::make_unique<ui::ConflictBox>(*app.windows);
    LockedMessages lateLineMessages(*app.messages, app.windows->screenLock());
    app.lateLines = std::make_unique<ops::LateLineJobs>(app.jobs, lateLineMessages,
                                                        app.config.ListWriterWait * 1000);
    app.mainScreen =
        std::make_unique<MainScreen>(PaneContext{*app.windows, app.config, app.areas}, app.panes);

    int status = 0;
    if (!showBannerAndLoad(app, *app.messages)) {
        status = kFatalExitStatus;
    } else {
        // With no areas the panes stay empty and say so.
        app.mainScreen->showPanes();
        do {
            runMainLoop(app);
        } while (!shutDown(app));
    }
    {
        // shutDown waited for them with the screen free; none is left.
        const int holds = app.windows->screenLock().releaseAll();
        app.lateLines.reset();
        app.windows->screenLock().reacquire(holds);
    }
    app.mainScreen.reset();
    app.windows->clearScreen();
    app.windows->closeAllWindows();
    if (status == 0) {
        ops::runFileBaseProcessor(app.config, app.areas, *app.messages, {});
    }
    if (ownScreen) {
        // Gives the terminal back: modes, the original screen, the cursor.
        app.messages.reset();
        app.dialogs.reset();
        app.windows.reset();
        app.screen.reset();
    }
    return status;
}

}  // namespace

std::string configurationProblem(const std::string& path, int error) {
    const std::string name = platform::visibleText(platform::finalComponent(path));
    if (error == ENOENT) {
        return "quorbel.cfg could not be found in the current directory.";
    }
    if (error == platform::kNotRegularFile || error == EISDIR) {
        return name + " is not a regular file.";
    }
    return name + " cannot be read: " + platform::errorText(error);
}

bool readStartupConfiguration(App& app, bool batch) {
    std::string text;
    // A configuration copied from the old system may be QUORBEL.CFG.
    const std::string path = platform::hostPath("quorbel.cfg", {});
    if (const int error = platform::readWholeFile(path, text); error != 0) {
        app.io.err << configurationProblem(path, error) << "\n";
        app.io.err.flush();
        return false;
    }
    readConfiguration(text, app.config,
                      batch ? batchConfigReports(app.io.err, app.io.sleeper)
                            : interactiveConfigReports(app.io.err, app.io.sleeper));
    app.config.TempDir = platform::temporaryDirectory(app.config.TempDir);
    return true;
}

int runQuorbel(App& app, const std::vector<std::string>& arguments) {
    if (const std::optional<std::string> information = informationRequested(arguments)) {
        app.io.out << *information;
        app.io.out.flush();
        return 0;
    }
    if (!readStartupConfiguration(app, !arguments.empty())) {
        return kFatalExitStatus;
    }
    if (!arguments.empty()) {
        // A cron timeout or a shutdown ends the run without leaving its
        // temporary files behind.
        platform::removeTemporariesOnSignals();
        StreamMessages messages(app.io.err);
        if (!loadAreaTable(app, messages)) {
            return kFatalExitStatus;
        }
        if (app.areas.empty()) {
            // A broken or mismatched area file: nothing to work on, and no
            // listing may be replaced by an empty one.
            messages.messageBox2("No areas could be loaded from", app.config.sysinfo);
            return kBatchFailureStatus;
        }
        // The lines a BBS writes on into a list a save replaced are carried
        // beside the run; the run ends when they are in (or reported).
        app.lateLines = std::make_unique<ops::LateLineJobs>(app.jobs, messages,
                                                            app.config.ListWriterWait * 1000);
        const int unknownOptions = runBatchOptions(app, arguments, messages);
        app.lateLines.reset();
        const int status = batchShutDown(app, messages);
        return unknownOptions > 0 || messages.shownCount() > 0 ? kBatchFailureStatus : status;
    }
    return runInteractive(app);
}

}  // namespace quorbel
