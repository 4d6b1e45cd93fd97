// The operations' context as the main screen gives it: its dialogs, the
// run's areas and settings, its message boxes and its panes.
#pragma once

#include "app/app.hpp"
#include "ops/operation_context.hpp"

namespace quorbel {

ops::OperationContext operationContextOf(App& app);

}  // namespace quorbel
