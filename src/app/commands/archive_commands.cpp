// The commands on archives and orphans: contents, verify, virus scan, view,
// description import and adoption, for the active pane.
#include "app/commands/command_handlers.hpp"
#include "app/screen/area_change.hpp"
#include "app/screen/save_or_abandon.hpp"
#include "app/screen/screen_operations.hpp"
#include "filelist/list_edits.hpp"
#include "ops/archives/archive_contents.hpp"
#include "ops/archives/virus_scan.hpp"
#include "ops/entries/import_marked.hpp"
#include "ops/programs/file_viewer.hpp"

namespace quorbel {

namespace {

filelist::FilePane& activePane(const CommandCall& call) {
    return *call.screen->activeView().pane;
}

// Each entry of the selection in order, until one says to go no further
// (the sysop stopped its program with Esc); then the marks emptied.
template <typename Operation>
Redraw forEachSelected(CommandCall& call, Operation operation) {
    filelist::FilePane& pane = activePane(call);
    ops::OperationContext context = operationContextOf(call.app);
    for (const std::int32_t index : filelist::selectionOf(pane)) {
        if (!operation(context, pane, index)) {
            break;
        }
    }
    pane.list.marks.clear();
    return Redraw::kPane;
}

}  // namespace

Redraw showContents(CommandCall& call) {
    return forEachSelected(call, ops::showArchiveContents);
}

Redraw verifyArchives(CommandCall& call) {
    return forEachSelected(call, ops::verifyArchive);
}

Redraw scanForVirii(CommandCall& call) {
    return forEachSelected(
        call, [](ops::OperationContext& context, filelist::FilePane& pane, std::int32_t index) {
            return ops::scanEntry(context, pane.list.entries[static_cast<std::size_t>(index)]);
        });
}

Redraw viewSelected(CommandCall& call) {
    App& app = call.app;
    filelist::FilePane& pane = activePane(call);
    ops::ViewJob job;
    for (const std::int32_t index : filelist::selectionOf(pane)) {
        job.names.push_back(pane.list.entries[static_cast<std::size_t>(index)].name);
    }
    const auto area = static_cast<std::size_t>(pane.list.areaIndex);
    if (area < app.areas.size()) {
        job.directory = app.areas[area].downloadDir;
    }
    std::shared_ptr<ops::StatusField> status =
        app.statusField.field(*app.windows, call.screen->menuBar());
    app.jobs.start(
        ops::JobKind::kViewer,
        [config = app.config, status, job = std::move(job)] {
            ops::viewFiles(config, status, job);
        },
        *app.messages);
    pane.list.marks.clear();
    return Redraw::kPane;
}

Redraw adoptOrphans(CommandCall& call) {
    App& app = call.app;
    PaneView& view = call.screen->activeView();
    filelist::FilePane& pane = *view.pane;
    const bool wasChanged = pane.list.changed;
    if (!saveOrAbandon(app, pane, false)) {
        return Redraw::kNothing;
    }
    if (wasChanged) {
        // Saved or abandoned: the list is read again, so changes abandoned
        // are not saved with the adoptions.
        showArea(app, view, pane.list.areaIndex);
    }
    if (adoptAfterReading(app, pane.list) > 0) {
        pane.list.marks.clear();
        pane.list.changed = true;
        return Redraw::kPane;
    }
    // A list read again shows with its cursor bar.
    return wasChanged ? Redraw::kPane : Redraw::kNothing;
}

Redraw importDescriptions(CommandCall& call) {
    ops::OperationContext context = operationContextOf(call.app);
    ops::importMarked(context, activePane(call), call.command == Command::kImportDescriptions);
    return Redraw::kNothing;
}

}  // namespace quorbel
