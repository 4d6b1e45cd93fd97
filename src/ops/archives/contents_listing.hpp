// The contents window's text for an archive the library listed: one member
// a line, in aligned columns of name, size, date and time, and the reason
// when the listing ended early.
#pragma once

#include <string>

#include "platform/archives/archive_reader.hpp"

namespace quorbel::ops {

// The widest name column; a longer name stands on a line of its own with
// the size, date and time on the next.
inline constexpr std::size_t kListingNameWidth = 48;

// Lines end in a line feed. Control characters of a name show as '?', so a
// member's name never moves the cursor or changes a colour. Dates as the
// lists write them (American_date).
std::string contentsListing(const platform::ArchiveListing& listing, bool americanDate);

}  // namespace quorbel::ops
