/*
 * Switches the active pane to another file area. First any unsaved changes are saved or abandoned.
 * Then the area is picked by dialog or by stepping, a wait notice is shown, and the area's list is
 * read with orphan adoption and drawn from the top.
 */
#include "app/screen/area_change.hpp"

#include "app/screen/save_or_abandon.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "ops/entries/orphan_adoption.hpp"
#include "ui/dialogs/area_chooser.hpp"

namespace quorbel {

namespace {

std::int32_t chosenArea(App& app, AreaStep step, std::int32_t current) {
    const auto count = static_cast<std::int32_t>(app.areas.size());
    switch (step) {
        case AreaStep::kChoose:
            return ui::selectArea(*app.windows, app.areas, current);
        case AreaStep::kPrevious:
            // Stepping wraps: with 5 areas, previous from 0 gives 4 and next from 4 gives 0.
            return current <= 0 ? count - 1 : current - 1;
        case AreaStep::kNext:
            return current >= count - 1 ? 0 : current + 1;
        case AreaStep::kReread:
            break;
    }
    return current;
}

}  // namespace

void showArea(App& app, PaneView& view, std::int32_t areaIndex) {
    filelist::FilePane& pane = *view.pane;
    {
        ui::WindowLayer& layer = *app.windows;
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.clearWindow(view.window);
        layer.putTextAt(view.window, view.width / 2 - 5, view.height / 2, "Please wait");
        layer.putTextAt(view.window, view.width / 2 - 8, view.height / 2 + 1, "Getting File Info");
        // The notice goes to the terminal before the lock ends, so it shows while the list is
        // being read.
        layer.present();
    }
    filelist::ReadHooks hooks;
    hooks.adoptOrphans = [&app](filelist::FileList& list) { return adoptAfterReading(app, list); };
    filelist::readFileList(pane.list, areaIndex, true, app.areas, app.config, *app.messages, hooks);
    // A newly read list starts at its first entry with the cursor on it.
    pane.topIndex = 0;
    pane.cursorOffset = 0;
    drawPane(app.mainScreen->context(), view);
}

Redraw changeAreaOfActivePane(App& app, AreaStep step) {
    PaneView& view = app.mainScreen->activeView();
    if (app.areas.empty() || !saveOrAbandon(app, *view.pane, false)) {
        return Redraw::kNothing;
    }
    const std::int32_t area = chosenArea(app, step, view.pane->list.areaIndex);
    // Any index outside the areas, such as a negative one, leaves the pane showing the list it
    // had.
    if (area < 0 || static_cast<std::size_t>(area) >= app.areas.size()) {
        return Redraw::kNothing;
    }
    showArea(app, view, area);
    return Redraw::kPane;
}

int adoptAfterReading(App& app, filelist::FileList& list) {
    ops::AdoptionContext context{app.config, app.areas, *app.messages, *app.dialogs, nullptr};
    return ops::adoptOrphans(context, list);
}

}  // namespace quorbel
