// The scrolling window that shows an archive's listing: 17 rows of up to 79
// characters, moved with the cursor keys until Esc.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

inline constexpr std::size_t kContentsLineLength = 79;
inline constexpr std::size_t kContentsMostLines = 400;

// The output as the window holds it: pieces of at most 79 characters, a
// line feed (and a CR before it) ending a line dropped, at most 400 lines.
std::vector<std::string> contentsLines(std::string_view output);

// Shows the lines under the title "<esc> to cancel:  <name>" until Esc.
void showContentsWindow(WindowLayer& layer, const std::vector<std::string>& lines,
                        std::string_view name);

}  // namespace quorbel::ui
