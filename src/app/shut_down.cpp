#include "app/shut_down.hpp"

#include <array>
#include <string>

#include "app/save_or_abandon.hpp"
#include "ui/modal_box.hpp"

namespace quorbel {

namespace {

constexpr std::uint8_t kWaitAttr = 12;
constexpr std::array<char, 4> kSpinner = {'/', '-', '\\', '|'};

void showWaiting(ui::WindowLayer& layer, ui::TextWindow box, int jobs, std::size_t turn) {
    if (jobs == 0) {
        return;  // the last one ended just now
    }
    ui::ScreenLockGuard oneFrame(layer.screenLock());
    layer.clearToLineEnd(box, 37, 0);
    if (jobs == 1) {
        layer.putTextAt(box, 0, 0, "There is 1 thread that is re-archiving");
    } else {
        layer.putTextAt(box, 0, 0, "There are ");
        layer.putTextAt(box, 10, 0, std::to_string(jobs));
        layer.putTextAt(box, 12, 0, " threads that are re-archiving");
    }
    layer.putTextAt(box, 0, 1, "Please wait...");
    layer.putCharAt(box, 14, 1, kSpinner[turn % kSpinner.size()]);
}

void waitForRearchiving(App& app) {
    if (app.jobs.running(ops::JobKind::kRearchive) == 0) {
        return;
    }
    ui::WindowLayer& layer = *app.windows;
    const ui::WindowSize screen = layer.queryScreenSize();
    ui::ModalBox box(layer, {.left = screen.width / 2 - 20,
                             .top = screen.height / 2 - 1,
                             .right = screen.width / 2 + 20,
                             .bottom = screen.height / 2,
                             .borderStyle = ui::kDoubleBorder,
                             .borderAttr = kWaitAttr,
                             .textAttr = kWaitAttr,
                             .title = {},
                             .titleAttr = kWaitAttr});
    std::size_t turn = 0;
    // The jobs draw into the panes while we wait: the lock must be free.
    const int holds = layer.screenLock().releaseAll();
    app.jobs.waitFor(ops::JobKind::kRearchive, [&] {
        showWaiting(layer, box, app.jobs.running(ops::JobKind::kRearchive), turn++);
    });
    layer.screenLock().reacquire(holds);
}

// A BBS still writing to a files.bbs a save replaced: its lines are carried
// over until it closes the file (or the wait runs out, and a message says
// so); the program ends only then.
void waitForLateLines(App& app) {
    if (!app.lateLines || app.lateLines->running() == 0) {
        return;
    }
    ui::WindowLayer& layer = *app.windows;
    const ui::WindowSize screen = layer.queryScreenSize();
    ui::ModalBox box(layer, {.left = screen.width / 2 - 20,
                             .top = screen.height / 2 - 1,
                             .right = screen.width / 2 + 20,
                             .bottom = screen.height / 2,
                             .borderStyle = ui::kDoubleBorder,
                             .borderAttr = kWaitAttr,
                             .textAttr = kWaitAttr,
                             .title = {},
                             .titleAttr = kWaitAttr});
    std::size_t turn = 0;
    // A message of the carrying thread needs the screen meanwhile.
    const int holds = layer.screenLock().releaseAll();
    app.lateLines->waitAll([&] {
        ui::ScreenLockGuard oneFrame(layer.screenLock());
        layer.putTextAt(box, 0, 0, "The BBS still writes to a files.bbs");
        layer.putTextAt(box, 0, 1, "Please wait...");
        layer.putCharAt(box, 14, 1, kSpinner[turn++ % kSpinner.size()]);
    });
    layer.screenLock().reacquire(holds);
}

}  // namespace

bool shutDown(App& app) {
    waitForRearchiving(app);
    for (filelist::FilePane& pane : app.panes) {
        saveOrAbandon(app, pane, true);
        if (pane.list.changed) {
            return false;  // the save failed; its message said why
        }
    }
    waitForLateLines(app);
    return true;
}

}  // namespace quorbel
