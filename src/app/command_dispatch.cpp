#include "app/command_dispatch.hpp"

#include "app/menu_bar.hpp"
#include "ui/help_screens.hpp"

namespace quorbel {

AfterCommand runCommand(App& app, Command command) {
    switch (command) {
        case Command::kFileMenu:
        case Command::kSortMenu:
        case Command::kDescriptionMenu:
            // The menu bar appears with the main screen; until then the menus
            // open without a title to highlight.
            return runCommand(app, chooseFromMenuBar(*app.windows, ui::kNoWindow, command));
        case Command::kHelp:
            ui::showHelp(*app.windows, ui::kMainHelp);
            return AfterCommand::kGoOn;
        case Command::kExit:
            return AfterCommand::kLeave;
        default:
            return AfterCommand::kGoOn;
    }
}

}  // namespace quorbel
