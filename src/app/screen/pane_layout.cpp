#include "app/screen/pane_layout.hpp"

namespace quorbel {

std::vector<std::string_view> entryRows(std::string_view text, int width, bool wrap, int rowsLeft) {
    std::vector<std::string_view> rows;
    const auto w = static_cast<std::size_t>(width > 0 ? width : 1);
    while (static_cast<int>(rows.size()) < rowsLeft) {
        if (text.size() <= w) {
            rows.push_back(text);
            break;
        }
        std::size_t cut = w;
        while (cut > 0 && text[cut] != ' ') {
            --cut;
        }
        if (cut == 0) {
            cut = w;
        }
        rows.push_back(text.substr(0, cut));
        text.remove_prefix(cut);
        if (!wrap || text.empty()) {
            break;
        }
    }
    return rows;
}

}  // namespace quorbel
