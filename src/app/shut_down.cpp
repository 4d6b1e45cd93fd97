#include "app/shut_down.hpp"

#include <array>
#include <string>
#include <utility>

#include "app/screen/save_or_abandon.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel {

namespace {

constexpr std::array<char, 4> kSpinner = {'/', '-', '\\', '|'};

// The red window the end waits in, two rows of text and `extraRows` more.
ui::BoxFrame waitingFrame(ui::WindowSize screen, int extraRows) {
    return {.left = screen.width / 2 - 20,
            .top = screen.height / 2 - 1,
            .right = screen.width / 2 + 20,
            .bottom = screen.height / 2 + extraRows,
            .borderStyle = ui::kDoubleBorder,
            .borderAttr = ui::palette::kWarningFrame,
            .textAttr = ui::palette::kWarningFrame,
            .title = {},
            .titleAttr = ui::palette::kWarningFrame};
}

// One row per kind of job that was running when the wait began: how many
// threads of it still run ("" once none does).
std::string reArchivingRow(int jobs) {
    if (jobs == 0) {
        return {};
    }
    return jobs == 1 ? "There is 1 thread that is re-archiving"
                     : "There are " + std::to_string(jobs) + " threads that are re-archiving";
}

std::string macroRow(int jobs) {
    if (jobs == 0) {
        return {};
    }
    return jobs == 1 ? "There is 1 thread running a macro"
                     : "There are " + std::to_string(jobs) + " threads running macros";
}

struct WaitRows {
    bool rearchiving = false;
    bool macros = false;
};

void showWaiting(App& app, ui::TextWindow box, WaitRows rows, std::size_t turn) {
    ui::WindowLayer& layer = *app.windows;
    const int rearchiving = app.jobs.running(ops::JobKind::kRearchive);
    const int macros = app.jobs.running(ops::JobKind::kMacro);
    if (rearchiving == 0 && macros == 0) {
        return;  // the last one ended just now
    }
    ScreenLockGuard oneFrame(layer.screenLock());
    int row = 0;
    for (const auto& [shown, text] : {std::pair{rows.rearchiving, reArchivingRow(rearchiving)},
                                      std::pair{rows.macros, macroRow(macros)}}) {
        if (!shown) {
            continue;
        }
        layer.clearToLineEnd(box, 0, row);
        layer.putTextAt(box, 0, row, text);
        ++row;
    }
    layer.putTextAt(box, 0, row, "Please wait...");
    layer.putCharAt(box, 14, row, kSpinner[turn % kSpinner.size()]);
}

// Re-archive jobs (their lists and files are half changed until they end)
// and macros (the sysop's own commands, which run to their end).
void waitForJobs(App& app) {
    const WaitRows rows{app.jobs.running(ops::JobKind::kRearchive) > 0,
                        app.jobs.running(ops::JobKind::kMacro) > 0};
    if (!rows.rearchiving && !rows.macros) {
        return;
    }
    ui::WindowLayer& layer = *app.windows;
    const ui::WindowSize screen = layer.queryScreenSize();
    const int extraRow = rows.rearchiving && rows.macros ? 1 : 0;
    ui::ModalBox box(layer, waitingFrame(screen, extraRow));
    std::size_t turn = 0;
    // The jobs draw into the panes while we wait: the lock must be free.
    const int holds = layer.screenLock().releaseAll();
    const auto whileWaiting = [&] { showWaiting(app, box, rows, turn++); };
    app.jobs.waitFor(ops::JobKind::kRearchive, whileWaiting);
    app.jobs.waitFor(ops::JobKind::kMacro, whileWaiting);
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
    ui::ModalBox box(layer, waitingFrame(screen, 0));
    std::size_t turn = 0;
    // A message of the carrying thread needs the screen meanwhile.
    const int holds = layer.screenLock().releaseAll();
    app.lateLines->waitAll([&] {
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.putTextAt(box, 0, 0, "The BBS still writes to a files.bbs");
        layer.putTextAt(box, 0, 1, "Please wait...");
        layer.putCharAt(box, 14, 1, kSpinner[turn++ % kSpinner.size()]);
    });
    layer.screenLock().reacquire(holds);
}

}  // namespace

bool shutDown(App& app) {
    waitForJobs(app);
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
