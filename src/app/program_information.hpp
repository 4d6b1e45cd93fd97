// What a sysop on Linux asks any program first: --help (a short usage) and
// --version. Both answer without a quorbel.cfg and run nothing else; every
// other argument goes to the batch options as before.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel {

// The text for --help or --version when one of them is among the arguments
// (written exactly so; the first of them wins), or nothing.
std::optional<std::string> informationRequested(const std::vector<std::string>& arguments);

std::string_view usageText();
std::string versionText();

}  // namespace quorbel
