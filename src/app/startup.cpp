#include "app/startup.hpp"

#include "app/batch_options.hpp"
#include "core/area_loaders.hpp"
#include "core/config_reader.hpp"
#include "core/message_boxes.hpp"
#include "platform/host_path.hpp"
#include "platform/temp_files.hpp"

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
int batchShutDown(App&) {
    return 0;
}

}  // namespace

bool readStartupConfiguration(App& app) {
    std::string text;
    if (platform::readWholeFile("quorbel.cfg", text) != 0) {
        app.io.out << "The quorbel.cfg file could not be located in the\n"
                   << "in the current directory.";
        app.io.out.flush();
        return false;
    }
    readConfiguration(text, app.config, app.io.out, app.io.sleeper);
    app.config.TempDir = platform::temporaryDirectory(app.config.TempDir);
    return true;
}

int runQuorbel(App& app, const std::vector<std::string>& arguments) {
    if (!readStartupConfiguration(app)) {
        return kFatalExitStatus;
    }
    if (!arguments.empty()) {
        StreamMessages messages(app.io.err);
        if (!loadAreaTable(app, messages)) {
            return kFatalExitStatus;
        }
        runBatchOptions(app, arguments, messages);
        return batchShutDown(app);
    }
    // The interactive screen joins here as it lands.
    StreamMessages messages(app.io.err);
    if (!loadAreaTable(app, messages)) {
        return kFatalExitStatus;
    }
    app.io.out << "QUORBEL/2 v1.21: " << app.areas.size() << " areas loaded.\n";
    return 0;
}

}  // namespace quorbel
