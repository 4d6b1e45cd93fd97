#include "app/screen/area_change.hpp"

#include "app/commands/archive_commands.hpp"
#include "app/screen/save_or_abandon.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "ui/dialogs/area_chooser.hpp"

namespace quorbel {

namespace {

std::int32_t chosenArea(App& app, Command command, std::int32_t current) {
    const auto count = static_cast<std::int32_t>(app.areas.size());
    switch (command) {
        case Command::kSelectArea:
            return ui::selectArea(*app.windows, app.areas, current);
        case Command::kPreviousArea:
            return current <= 0 ? count - 1 : current - 1;
        case Command::kNextArea:
            return current >= count - 1 ? 0 : current + 1;
        default:
            return current;
    }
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
        layer.present();
    }
    filelist::ReadHooks hooks;
    hooks.adoptOrphans = [&app](filelist::FileList& list) { return adoptAfterReading(app, list); };
    filelist::readFileList(pane.list, areaIndex, true, app.areas, app.config, *app.messages, hooks);
    pane.topIndex = 0;
    pane.cursorOffset = 0;
    drawPane(app.mainScreen->context(), view);
}

void changeArea(App& app, Command command) {
    MainScreen& screen = *app.mainScreen;
    PaneView& view = screen.activeView();
    if (app.areas.empty()) {
        return;
    }
    if (view.pane->rearchiveJobs > 0) {
        app.messages->messageBox2("Sorry, you cannot change areas as this area presently",
                                  "has files being re-archived. (See which file above)");
        return;
    }
    if (!saveOrAbandon(app, *view.pane, false)) {
        return;
    }
    const std::int32_t area = chosenArea(app, command, view.pane->list.areaIndex);
    if (area < 0 || static_cast<std::size_t>(area) >= app.areas.size()) {
        return;
    }
    showArea(app, view, area);
    showCursorBar(screen.context(), view, true);
}

}  // namespace quorbel
