// The commands handed to background threads that work on the selection:
// the macros (F2 to F9) and re-archiving.
#include "app/commands/command_handlers.hpp"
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
    // Only names reach the thread, copied into the job, not indices into the pane's list.
    for (const std::int32_t index : filelist::selectionOf(pane)) {
        names.push_back(pane.list.entries[static_cast<std::size_t>(index)].name);
    }
    return names;
}

std::string directoryOf(const App& app, const filelist::FilePane& pane) {
    const auto area = static_cast<std::size_t>(pane.list.areaIndex);
    // An areaIndex outside the table, including a negative one after the cast, gives an empty
    // directory.
    return area < app.areas.size() ? app.areas[area].downloadDir : std::string();
}

}  // namespace

Redraw startMacro(CommandCall& call) {
    App& app = call.app;
    filelist::FilePane& pane = *call.screen->activeView().pane;
    const int slot = macroSlotOf(call.command);
    // Slot 2 maps to index 0 of the macro table; at() throws std::out_of_range for an index past
    // its end.
    const std::optional<std::string>& macro =
        app.config.macros.at(static_cast<std::size_t>(slot - 2));
    if (!macro) {
        app.messages->messageBox1("You have not yet defined that macro");
        return Redraw::kNothing;
    }
    ops::MacroJob job{*macro, selectedNames(pane), directoryOf(app, pane)};
    pane.list.marks.clear();
    std::shared_ptr<ops::StatusField> status =
        app.statusField.field(*app.windows, call.screen->menuBar());
    app.jobs.start(
        ops::JobKind::kMacro,
        [config = app.config, status, job = std::move(job)] { ops::runMacro(config, status, job); },
        *app.messages);
    // The marks were cleared above, and kPane leaves redrawing the pane to the dispatcher.
    return Redraw::kPane;
}

Redraw startRearchive(CommandCall& call) {
    App& app = call.app;
    MainScreen& screen = *call.screen;
    filelist::FilePane& pane = *screen.activeView().pane;
    std::string extension;
    const int kind = ui::chooseArchiveType(*app.windows, app.config, extension);
    // kNoArchive from the chooser means no archive type was picked, so no job is made.
    if (kind == kNoArchive) {
        return Redraw::kNothing;
    }
    ops::RearchiveJob job{selectedNames(pane), directoryOf(app, pane), &pane, kind, extension};
    ops::announceRearchive(screen, pane);
    // The lambda holds messages as well as services, so the LockedMessages that services was built
    // on stays alive as long as the job holds it.
    auto messages = std::make_shared<LockedMessages>(*app.messages, app.windows->screenLock());
    auto services = std::make_shared<ops::RearchiveServices>(ops::RearchiveServices{
        screen, *messages, app.statusField.field(*app.windows, screen.menuBar())});
    const bool started = app.jobs.start(
        ops::JobKind::kRearchive,
        [config = app.config, messages, services, job = std::move(job)] {
            ops::rearchiveFiles(config, *services, job);
        },
        *app.messages);
    // A job that did not start takes one back off pane.rearchiveJobs. refusedWhileRearchiving
    // checks that count before an area change.
    if (!started) {
        --pane.rearchiveJobs;
    }
    pane.list.marks.clear();
    pane.list.changed = true;
    return Redraw::kPane;
}

}  // namespace quorbel
