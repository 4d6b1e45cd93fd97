#include "core/link_template.hpp"

#include <cstdint>

#include "platform/files/path_text.hpp"

namespace quorbel {

bool isUsableLinkTemplate(std::string_view linkTemplate) {
    if (linkTemplate.empty()) {
        return false;
    }
    for (const char c : linkTemplate) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' ||
            c == '\\' || c == '`') {
            return false;
        }
    }
    // A colon before the first / ? or # ends a scheme; only the web's own
    // two may stand there.
    const std::size_t colon = linkTemplate.find(':');
    if (colon == std::string_view::npos || colon > linkTemplate.find_first_of("/?#")) {
        return true;
    }
    return platform::startsWithIgnoringCase(linkTemplate, "http://") ||
           platform::startsWithIgnoringCase(linkTemplate, "https://");
}

}  // namespace quorbel
