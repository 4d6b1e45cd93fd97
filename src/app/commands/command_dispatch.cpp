#include "app/commands/command_dispatch.hpp"

#include "app/commands/archive_commands.hpp"
#include "app/commands/background_commands.hpp"
#include "app/commands/command_table.hpp"
#include "app/commands/menu_item_run.hpp"
#include "app/commands/operation_commands.hpp"
#include "app/commands/pane_commands.hpp"
#include "app/screen/area_change.hpp"
#include "app/screen/duplicate_search_screen.hpp"
#include "app/screen/locate_screen.hpp"
#include "app/screen/menu_bar.hpp"
#include "app/screen/save_or_abandon.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "ui/dialogs/help_screens.hpp"
#include "ui/drop_down_menu.hpp"

namespace quorbel {

namespace {

// The commands that work on the main screen's panes.
void runPaneCommand(App& app, MainScreen& screen, Command command) {
    switch (command) {
        case Command::kSwitchPane:
            screen.switchPane();
            break;
        case Command::kToggleMark:
            toggleMark(screen);
            break;
        case Command::kMarkAll:
            markAll(screen);
            break;
        case Command::kUnmarkAll:
            unmarkAll(screen);
            break;
        case Command::kToggleSize:
            toggleSizeColumn(screen);
            break;
        case Command::kToggleDate:
            toggleDateColumn(screen);
            break;
        case Command::kToggleWrap:
            toggleWrap(screen);
            break;
        case Command::kHome:
            goHome(screen);
            break;
        case Command::kEnd:
            goEnd(screen);
            break;
        case Command::kUp:
            goUp(screen);
            break;
        case Command::kDown:
            goDown(screen);
            break;
        case Command::kPageUp:
            pageUp(screen);
            break;
        case Command::kPageDown:
            pageDown(screen);
            break;
        case Command::kWidenRight:
            screen.growRight();
            break;
        case Command::kWidenLeft:
            screen.growLeft();
            break;
        case Command::kNarrowRight:
            screen.shrinkRight();
            break;
        case Command::kNarrowLeft:
            screen.shrinkLeft();
            break;
        case Command::kGrowTop:
            screen.growTop();
            break;
        case Command::kGrowBottom:
            screen.growBottom();
            break;
        case Command::kShrinkTop:
            screen.shrinkTop();
            break;
        case Command::kShrinkBottom:
            screen.shrinkBottom();
            break;
        case Command::kMaximise:
            screen.maximizePane();
            break;
        case Command::kRestoreSize:
            screen.halfScreenPane();
            break;
        case Command::kSave:
            savePane(app, *screen.activeView().pane);
            break;
        case Command::kSelectArea:
        case Command::kRereadArea:
        case Command::kPreviousArea:
        case Command::kNextArea:
            changeArea(app, command);
            break;
        default:
            break;  // the other commands have handlers of their own
    }
}

}  // namespace

AfterCommand runCommand(App& app, Command command) {
    switch (command) {
        case Command::kNone:
            return AfterCommand::kGoOn;
        case Command::kFileMenu:
        case Command::kSortMenu:
        case Command::kDescriptionMenu: {
            const ui::TextWindow bar = app.mainScreen ? app.mainScreen->menuBar() : ui::kNoWindow;
            const bool listEmpty =
                app.mainScreen && app.mainScreen->activeView().pane->list.count() == 0;
            const AfterCommand after =
                runMenuItem(app, chooseFromMenuBar(*app.windows, bar, command, listEmpty));
            // The File title stays lit while its item runs.
            ui::paintMenuTitle(*app.windows, bar, fileMenu(), false);
            return after;
        }
        case Command::kHelp:
            ui::showHelp(*app.windows, ui::kMainHelp);
            return AfterCommand::kGoOn;
        case Command::kExit:
            return AfterCommand::kLeave;
        case Command::kDuplicateSearch:
            if (app.mainScreen) {
                ui::paintMenuTitle(*app.windows, app.mainScreen->menuBar(), fileMenu(), false);
            }
            runDuplicateSearch(app);
            return AfterCommand::kGoOn;
        case Command::kLocate:
            locateText(app);
            return AfterCommand::kGoOn;
        default:
            if (app.mainScreen && !runOperationCommand(app, command) &&
                !runArchiveCommand(app, command) && !runBackgroundCommand(app, command)) {
                runPaneCommand(app, *app.mainScreen, command);
            }
            return AfterCommand::kGoOn;
    }
}

}  // namespace quorbel
