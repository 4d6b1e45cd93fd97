// The HtmlLink template of the web page of all files: the download address
// of a file, %a standing for its area's name and %f for its file name.
#pragma once

#include <string_view>

namespace quorbel {

// Whether a template can be used: printable ASCII without blanks, quotes,
// angle brackets or backslashes, and an http or https address or one
// without a scheme (relative to the page), so that no link made from it
// can be a script or data.
bool isUsableLinkTemplate(std::string_view linkTemplate);

}  // namespace quorbel
