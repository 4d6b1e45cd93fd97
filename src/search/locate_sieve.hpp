// A quick look at a list's bytes before Locate reads it into entries: on a
// board of a thousand areas the text is mostly in none of them, and a list
// whose bytes cannot hold it is passed over unread. The look only ever
// passes over a list in which no entry could match; any doubt (a line in
// another code page, a name the reading changes, a wildcard line) sends the
// list to the full reading.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/app_config.hpp"
#include "core/area_record.hpp"

namespace quorbel::search {

class LocateSieve {
  public:
    // `folded`: the search text folded by text::foldedForSearch.
    explicit LocateSieve(std::string folded);

    // False only when no entry read from the list `text` can hold the text.
    // `directoryHoldsName` is asked, only when a wildcard line makes it
    // matter, whether any file of the area's download directory has a name
    // that holds it.
    bool mayHold(std::string_view text, const std::function<bool()>& directoryHoldsName) const;

    // Whether an entry named `name` (a file found on disk) holds the text.
    bool nameHolds(std::string_view name) const;

  private:
    bool holdsAscii(std::string_view text) const;

    std::string folded_;
    // The text without the blanks around it: what the bytes of the list
    // must hold wherever an entry does.
    std::string core_;
    // How far the search may step on from a byte of the list (folded).
    std::array<std::size_t, 256> step_{};
};

// Reads the area's list into `bytes` (kept for the next area's reading)
// and asks the sieve; true as well when the list cannot be read here, so
// that the full reading says why.
bool areaMayHold(const LocateSieve& sieve, const AreaRecord& area, const AppConfig& config,
                 std::string& bytes);

}  // namespace quorbel::search
