#include "core/message_boxes.hpp"

#include "platform/terminal/cp437.hpp"

namespace quorbel {

void StreamMessages::showNotice(std::initializer_list<std::string_view> lines, int) {
    // Lines name files, areas and lists: their bytes are shown, never sent
    // to the terminal as controls.
    for (std::string_view line : lines) {
        out_ << platform::visibleText(line) << '\n';
    }
    out_.flush();
}

void StreamMessages::showMessage(std::initializer_list<std::string_view> lines, int wait) {
    showNotice(lines, wait);
    ++shown_;
}

std::string StreamMessages::askFileName(std::string_view) {
    return {};
}

}  // namespace quorbel
