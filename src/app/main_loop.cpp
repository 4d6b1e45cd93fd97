#include "app/main_loop.hpp"

#include "app/commands/command_dispatch.hpp"
#include "app/commands/command_table.hpp"
#include "app/commands/mouse_commands.hpp"
#include "platform/terminal/pc_keys.hpp"
#include "ui/key_input.hpp"

namespace quorbel {

void runMainLoop(App& app) {
    ui::WindowLayer& layer = *app.windows;
    // Held while a key is handled, so the key's drawing is one frame;
    // reading the next key lets go of it for the background jobs.
    ScreenLockGuard handlingKeys(layer.screenLock());
    for (;;) {
        const ui::Key key = ui::readKeyMouseOrResize(layer);
        if (key.isExtended(platform::kScanResize)) {
            app.mainScreen->relayout();
            // The background jobs' progress goes to the new menu bar.
            app.statusField.field(layer, app.mainScreen->menuBar());
            continue;
        }
        const Command command = key.isExtended(platform::kScanMouse)
                                    ? commandForMouse(*app.mainScreen, key.mouse)
                                    : commandForKey(key);
        if (runCommand(app, command) == AfterCommand::kLeave) {
            return;
        }
    }
}

}  // namespace quorbel
