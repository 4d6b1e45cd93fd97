// Turning the bytes of a FILE_ID.DIZ or DESC.SDI into a description as the
// lists hold it: lines joined with blanks, or kept as extended description
// lines behind the ExtendedDesc character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app_config.hpp"

namespace quorbel::ops {

// The most of a description file that is read: far more than any
// description keeps, and a file of an upload can be as large as it likes.
inline constexpr std::size_t kDescriptionFileLimit = 64u * 1024;

// The description for the file's bytes, or none when they hold no text
// that is not blank. The file is read as DOS text: CR LF, LF and a lone CR
// end a line, a Ctrl-Z ends the text, a NUL is a blank.
std::optional<std::string> descriptionFromFileId(std::string_view bytes, const AppConfig& config);

}  // namespace quorbel::ops
