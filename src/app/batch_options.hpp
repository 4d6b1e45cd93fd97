// The command-line options, matched by prefix without regard to case and run
// in the order given.
#pragma once

#include <string>
#include <vector>

#include "app/app.hpp"
#include "core/message_boxes.hpp"

namespace quorbel {

// Runs each argument's option; prints the usual line for an argument that
// names none (on standard error), and "\n\n" after every argument. Returns
// the number of arguments that named no option.
int runBatchOptions(App& app, const std::vector<std::string>& arguments, MessageBoxes& messages);

}  // namespace quorbel
