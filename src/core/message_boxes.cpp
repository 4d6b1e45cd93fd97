#include "core/message_boxes.hpp"

namespace quorbel {

void StreamMessages::showNotice(std::initializer_list<std::string_view> lines, int) {
    for (std::string_view line : lines) {
        out_ << line << '\n';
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
