#include "app/commands/background_commands.hpp"

#include "app/commands/command_table.hpp"
#include "app/screen/locked_messages.hpp"
#include "ops/archives/rearchive.hpp"
#include "ops/programs/macro_run.hpp"
#include "ui/dialogs/archive_type_chooser.hpp"

namespace quorbel {

namespace {

// The names of the marked entries, or of the cursor's when none is marked.
std::vector<std::string> selectedNames(const filelist::FilePane& pane) {
    std::vector<std::string> names;
    for (const std::int32_t index : filelist::selectionOf(pane)) {
        names.push_back(pane.list.entries[static_cast<std::size_t>(index)].name);
    }
    return names;
}

std::string directoryOf(const App& app, const filelist::FilePane& pane) {
    const auto area = static_cast<std::size_t>(pane.list.areaIndex);
    return area < app.areas.size() ? app.areas[area].downloadDir : std::string();
}

// On an empty list a macro key does nothing, as the other list keys do.
void startMacro(App& app, int slot) {
    filelist::FilePane& pane = *app.mainScreen->activeView().pane;
    if (pane.list.count() == 0) {
        return;
    }
    const std::optional<std::string>& macro =
        app.config.macros.at(static_cast<std::size_t>(slot - 2));
    if (!macro) {
        app.messages->messageBox1("You have not yet defined that macro");
        return;
    }
    ops::MacroJob job{*macro, selectedNames(pane), directoryOf(app, pane)};
    pane.list.marks.clear();
    app.mainScreen->redrawPane(pane);
    std::shared_ptr<ops::StatusField> status =
        app.statusField.field(*app.windows, app.mainScreen->menuBar());
    app.jobs.start(
        ops::JobKind::kMacro,
        [config = app.config, status, job = std::move(job)] { ops::runMacro(config, status, job); },
        *app.messages);
}

void startRearchive(App& app) {
    filelist::FilePane& pane = *app.mainScreen->activeView().pane;
    if (pane.list.count() == 0) {
        return;
    }
    std::string extension;
    const int kind = ui::chooseArchiveType(*app.windows, app.config, extension);
    if (kind == kNoArchive) {
        return;
    }
    ops::RearchiveJob job{selectedNames(pane), directoryOf(app, pane), &pane, kind, extension};
    ops::announceRearchive(*app.mainScreen, pane);
    auto messages = std::make_shared<LockedMessages>(*app.messages, app.windows->screenLock());
    auto services = std::make_shared<ops::RearchiveServices>(
        ops::RearchiveServices{*app.mainScreen, *messages,
                               app.statusField.field(*app.windows, app.mainScreen->menuBar())});
    const bool started = app.jobs.start(
        ops::JobKind::kRearchive,
        [config = app.config, messages, services, job = std::move(job)] {
            ops::rearchiveFiles(config, *services, job);
        },
        *app.messages);
    if (!started) {
        --pane.rearchiveJobs;
    }
    pane.list.marks.clear();
    pane.list.changed = true;
    app.mainScreen->redrawPane(pane);
}

}  // namespace

bool runBackgroundCommand(App& app, Command command) {
    if (const int slot = macroSlotOf(command); slot != 0) {
        startMacro(app, slot);
        return true;
    }
    if (command == Command::kRearchive) {
        startRearchive(app);
        return true;
    }
    return false;
}

}  // namespace quorbel
