#include "core/message_boxes.hpp"

namespace quorbel {

void StreamMessages::showMessage(std::initializer_list<std::string_view> lines, int) {
    for (std::string_view line : lines) {
        out_ << line << '\n';
    }
    out_.flush();
    ++shown_;
}

std::string StreamMessages::askFileName(std::string_view) {
    return {};
}

}  // namespace quorbel
