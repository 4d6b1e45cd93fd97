/*
 * Starts a user-defined macro on a background thread for the active pane. runBackgroundCommand
 * gets the slot from the command, and startMacro gathers the selected names and the area's
 * download directory into a MacroJob. It then clears the marks, redraws, and hands the job to the
 * run's job starter.
 */
#include "app/background_commands.hpp"

#include "app/command_table.hpp"
#include "ops/macro_run.hpp"

namespace quorbel {

namespace {

// The names of the marked entries, or of the cursor's when none is marked.
std::vector<std::string> selectedNames(const filelist::FilePane& pane) {
    std::vector<std::string> names;
    if (pane.list.marks.empty()) {
        names.push_back(pane.list.entries[static_cast<std::size_t>(pane.cursorIndex())].name);
    }
    for (const std::int32_t index : pane.list.marks) {
        names.push_back(pane.list.entries[static_cast<std::size_t>(index)].name);
    }
    return names;
}

std::string directoryOf(const App& app, const filelist::FilePane& pane) {
    const auto area = static_cast<std::size_t>(pane.list.areaIndex);
    return area < app.areas.size() ? app.areas[area].downloadDir : std::string();
}

void startMacro(App& app, int slot) {
    const std::optional<std::string>& macro =
        app.config.macros.at(static_cast<std::size_t>(slot - 2));
    if (!macro) {
        app.messages->messageBox1("You have not yet defined that macro");
        return;
    }
    filelist::FilePane& pane = *app.mainScreen->activeView().pane;
    // An empty list has no cursor entry for selectedNames to read, so nothing starts.
    if (pane.list.count() == 0) {
        return;
    }
    ops::MacroJob job{*macro, selectedNames(pane), directoryOf(app, pane)};
    pane.list.marks.clear();
    app.mainScreen->redrawPane(pane);
    std::shared_ptr<ops::StatusField> status =
        app.statusField.field(*app.windows, app.mainScreen->menuBar());
    // The lambda copies the settings and moves the job in, so the thread works on its own copies.
    app.jobs.start(
        ops::JobKind::kMacro,
        [config = app.config, status, job = std::move(job)] { ops::runMacro(config, status, job); },
        *app.messages);
}

}  // namespace

bool runBackgroundCommand(App& app, Command command) {
    if (const int slot = macroSlotOf(command); slot != 0) {
        startMacro(app, slot);
        return true;
    }
    return false;
}

}  // namespace quorbel
