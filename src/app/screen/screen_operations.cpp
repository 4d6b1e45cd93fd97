/*
 * Bundles the app's dialogs, areas, settings, messages, main screen, sleeper and late-lines
 * carrier; dialogs and mainScreen must be set.
 */
#include "app/screen/screen_operations.hpp"

namespace quorbel {

ops::OperationContext operationContextOf(App& app) {
    return {*app.dialogs,    app.areas,      app.config,         *app.messages,
            *app.mainScreen, app.io.sleeper, app.lateLines.get()};
}

}  // namespace quorbel
