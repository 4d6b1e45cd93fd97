/*
 * Implements AppRun. The constructor moves the App onto a memory screen and keeps pointers to that
 * screen and its recording messages. The other members add areas, read lists into panes, build the
 * main screen and change the active pane's area. makeMainScreen must run before showArea and
 * activePane, which use app.mainScreen.
 */
#include "support/app_fixture.hpp"

#include <memory>

#include "app/screen/area_change.hpp"
#include "filelist/files_bbs_reader.hpp"

namespace quorbel::testing {

AppRun::AppRun(int windowCount, MemoryScreenSize size) {
    const MemoryApp memory = useMemoryScreen(app, windowCount, size);
    screen = memory.screen;
    messages = memory.messages;
}

void AppRun::addArea(const std::string& name, const std::string& title,
                     const std::string& directory) {
    AreaRecord area;
    area.areaName = name;
    area.areaTitle = title;
    if (!directory.empty()) {
        area.downloadDir = tree.makeDirectory(directory);
    }
    app.areas.push_back(area);
}

void AppRun::readPane(int pane, std::int32_t area) {
    // at() throws when `pane` is outside the App's panes.
    filelist::readFileList(app.panes.at(static_cast<std::size_t>(pane)).list, area, true, app.areas,
                           app.config, *app.messages);
}

MainScreen& AppRun::makeMainScreen(bool show) {
    // A new main screen replaces any made before.
    app.mainScreen =
        std::make_unique<MainScreen>(PaneContext{*app.windows, app.config, app.areas}, app.panes);
    if (show) {
        app.mainScreen->showPanes();
    }
    return *app.mainScreen;
}

void AppRun::showArea(std::int32_t area) {
    // This goes through the program's own area change, on the main screen's active view.
    quorbel::showArea(app, app.mainScreen->activeView(), area);
}

filelist::FilePane& AppRun::activePane() {
    return *app.mainScreen->activeView().pane;
}

}  // namespace quorbel::testing
