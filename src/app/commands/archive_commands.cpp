/*
 * Carries out the archive and orphan commands on the active pane. runArchiveCommand accepts only
 * its seven commands and handles adoption first, since adoption works on the whole list. The other
 * commands return at once on an empty list. Contents, verify and scan go through forEachSelected,
 * and view hands names to a background viewer. The two import commands share importMarked, with a
 * flag telling them apart.
 */
#include "app/commands/archive_commands.hpp"

#include "app/screen/area_change.hpp"
#include "app/screen/save_or_abandon.hpp"
#include "app/screen/screen_operations.hpp"
#include "ops/archives/archive_contents.hpp"
#include "ops/archives/virus_scan.hpp"
#include "ops/entries/import_marked.hpp"
#include "ops/entries/orphan_adoption.hpp"
#include "ops/programs/file_viewer.hpp"

namespace quorbel {

namespace {

void startViewer(App& app, const filelist::FilePane& pane,
                 const std::vector<std::int32_t>& selection) {
    ops::ViewJob job;
    for (const std::int32_t index : selection) {
        job.names.push_back(pane.list.entries[static_cast<std::size_t>(index)].name);
    }
    // A negative areaIndex casts to a huge size_t and fails the bound check, as does any index
    // past the table. In both cases the job's directory stays empty.
    const auto area = static_cast<std::size_t>(pane.list.areaIndex);
    if (area < app.areas.size()) {
        job.directory = app.areas[area].downloadDir;
    }
    std::shared_ptr<ops::StatusField> status =
        app.statusField.field(*app.windows, app.mainScreen->menuBar());
    app.jobs.start(
        ops::JobKind::kViewer,
        [config = app.config, status, job = std::move(job)] {
            ops::viewFiles(config, status, job);
        },
        *app.messages);
}

// Each entry of the selection in order, until one says to go no further
// (the sysop stopped its program with Esc); then the marks emptied and the
// pane drawn again.
template <typename Operation>
void forEachSelected(App& app, filelist::FilePane& pane, Operation operation) {
    for (const std::int32_t index : filelist::selectionOf(pane)) {
        // A false return stops the loop early, but the marks are still cleared and the pane
        // redrawn below.
        if (!operation(index)) {
            break;
        }
    }
    pane.list.marks.clear();
    app.mainScreen->redrawPane(pane);
}

void adoptOrphansInPane(App& app, PaneView& view) {
    filelist::FilePane& pane = *view.pane;
    // Read before saveOrAbandon, so whether the list is read again depends on the state before the
    // prompt.
    const bool wasChanged = pane.list.changed;
    if (!saveOrAbandon(app, pane, false)) {
        return;
    }
    if (wasChanged) {
        // Saved or abandoned: the list is read again, so changes abandoned
        // are not saved with the adoptions.
        showArea(app, view, pane.list.areaIndex);
    }
    // With at least one adoption, the marks go and the list counts as changed, leaving the new
    // entries to be saved.
    if (adoptAfterReading(app, pane.list) > 0) {
        pane.list.marks.clear();
        pane.list.changed = true;
        app.mainScreen->redrawPane(pane);
    }
}

}  // namespace

int adoptAfterReading(App& app, filelist::FileList& list) {
    ops::AdoptionContext context{app.config, app.areas, *app.messages, *app.dialogs, nullptr};
    return ops::adoptOrphans(context, list);
}

bool runArchiveCommand(App& app, Command command) {
    if (command != Command::kContents && command != Command::kVerify &&
        command != Command::kScanForVirii && command != Command::kView &&
        command != Command::kAdoptOrphans && command != Command::kImportDescriptions &&
        command != Command::kUseFileId) {
        return false;
    }
    PaneView& view = app.mainScreen->activeView();
    filelist::FilePane& pane = *view.pane;
    // Adoption comes before the empty-list check below, so it runs on an empty list too.
    if (command == Command::kAdoptOrphans) {
        adoptOrphansInPane(app, view);
        return true;
    }
    // The others need an entry to work on.
    if (pane.list.count() == 0) {
        return true;
    }
    ops::OperationContext context = operationContextOf(app);
    switch (command) {
        case Command::kContents:
            forEachSelected(app, pane, [&](std::int32_t index) {
                return ops::showArchiveContents(context, pane, index);
            });
            break;
        case Command::kVerify:
            forEachSelected(app, pane, [&](std::int32_t index) {
                return ops::verifyArchive(context, pane, index);
            });
            break;
        case Command::kScanForVirii:
            forEachSelected(app, pane, [&](std::int32_t index) {
                return ops::scanEntry(context, pane.list.entries[static_cast<std::size_t>(index)]);
            });
            break;
        case Command::kView:
            startViewer(app, pane, filelist::selectionOf(pane));
            // The viewer does not go through forEachSelected, so its marks are cleared and the
            // pane redrawn here.
            pane.list.marks.clear();
            app.mainScreen->redrawPane(pane);
            break;
        case Command::kImportDescriptions:
        case Command::kUseFileId:
            ops::importMarked(context, pane, command == Command::kImportDescriptions);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace quorbel
