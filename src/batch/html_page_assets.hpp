// What the web page of all files carries besides the board's own text: its
// style, its search script and the security policy that lets only these two
// run. The policy names them by the SHA-256 of their exact text: any change
// to either text needs its hash changed with it (the browser test says so).
#pragma once

#include <string>
#include <string_view>

namespace quorbel::batch {

extern const std::string_view kPageStyle;
extern const std::string kPageScript;
// For the page's Content-Security-Policy meta element.
extern const std::string_view kPageSecurityPolicy;
// The index page of a board with a page per area: its own script, which
// reads the areas' search data.
extern const std::string kIndexScript;
extern const std::string_view kIndexSecurityPolicy;

}  // namespace quorbel::batch
