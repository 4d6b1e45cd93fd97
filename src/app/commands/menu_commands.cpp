// The menus of the menu bar, the main help, the searches and the way out.
#include "app/commands/command_dispatch.hpp"
#include "app/commands/command_handlers.hpp"
#include "app/commands/command_table.hpp"
#include "app/commands/menu_ring.hpp"
#include "app/screen/duplicate_search_screen.hpp"
#include "app/screen/locate_screen.hpp"
#include "ui/dialogs/help_screens.hpp"
#include "ui/drop_down_menu.hpp"

namespace quorbel {

Redraw openMenu(CommandCall& call) {
    App& app = call.app;
    // Without a main screen there is no menu bar window, so kNoWindow is passed. listEmpty is then
    // false, and every menu of the ring may open.
    const ui::TextWindow bar = call.screen != nullptr ? call.screen->menuBar() : ui::kNoWindow;
    const bool listEmpty =
        call.screen != nullptr && call.screen->activeView().pane->list.count() == 0;
    const Command item = chooseFromMenuBar(*app.windows, bar, call.command, listEmpty);
    // The chosen item, or kNone after Esc or a refused menu, runs through runMenuItem, and its
    // Redraw is what this handler returns.
    const Redraw redraw = runMenuItem(call, item);
    // The File title stays lit while its item runs.
    ui::paintMenuTitle(*app.windows, bar, fileMenu(), false);
    return redraw;
}

Redraw showMainHelp(CommandCall& call) {
    ui::showHelp(*call.app.windows, ui::kMainHelp);
    return Redraw::kNothing;
}

Redraw searchDuplicates(CommandCall& call) {
    // Dereferences call.screen; the kDuplicateSearch row needs the panes, so the screen is there.
    ui::paintMenuTitle(*call.app.windows, call.screen->menuBar(), fileMenu(), false);
    runDuplicateSearch(call.app);
    return Redraw::kNothing;
}

Redraw locate(CommandCall& call) {
    locateText(call.app);
    return Redraw::kNothing;
}

Redraw leave(CommandCall& call) {
    // Only sets the flag; the main loop reads it once the handler has returned.
    call.leave = true;
    return Redraw::kNothing;
}

}  // namespace quorbel
