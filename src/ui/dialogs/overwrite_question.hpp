// The question a move asks when a file of the same name is already in the
// target directory: both files' dates and sizes, and "(Y|N)".
#pragma once

#include <string>

#include "platform/process/clock.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

struct OverwriteFacts {
    std::string destination;  // the path shown
    std::string sourceDate;
    std::string sourceSize;
    std::string destinationDate;
    std::string destinationSize;
};

// True only for Y or y. Any other key (N, Esc, ...) shows "MOVE ABORTED"
// for one second and gives false.
bool askOverwrite(WindowLayer& layer, platform::Sleeper& sleeper, const OverwriteFacts& facts);

}  // namespace quorbel::ui
