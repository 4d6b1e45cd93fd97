// The three forms of one files.bbs that a merge compares (as read, the
// pane's, on disk), each read as its line-entries: a file line or a comment
// line with the lines that continue it, keyed so that one entry has one key
// on every side. And what a merge needs to know of an entry's text.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/app_config.hpp"
#include "filelist/line_classifier.hpp"

namespace quorbel::filelist::merging {

using Key = std::uint64_t;
inline constexpr Key kNoKey = std::numeric_limits<Key>::max();
inline constexpr Key kCommentKeys = 0;  // file keys have a name number above 0

// One line-entry of a side: a file line or a comment line with the lines
// that continue it, as a range of that side's text.
struct Unit {
    std::size_t begin = 0;
    std::size_t end = 0;  // the end of its last line, without the line end
    Key key = kNoKey;
    bool comment = false;
};

// One of the three forms of the list, read as its units.
struct Side {
    std::string_view text;
    ListBody body;
    std::vector<Unit> units;
    std::unordered_map<Key, std::uint32_t> at;  // key -> index in units

    std::string_view textOf(const Unit& unit) const {
        return text.substr(unit.begin, unit.end - unit.begin);
    }
    const Unit* find(Key key) const {
        const auto found = at.find(key);
        return found == at.end() ? nullptr : &units[found->second];
    }
};

// Numbers for folded file names, shared by the three sides.
class NameNumbers {
  public:
    std::uint32_t numberOf(std::string folded) {
        const auto [slot, added] = numbers_.try_emplace(
            std::move(folded), static_cast<std::uint32_t>(numbers_.size() + 1));
        return slot->second;
    }

  private:
    std::unordered_map<std::string, std::uint32_t> numbers_;
};

// Reads `text` as the side's units; file lines get their keys here.
void readSide(Side& side, std::string_view text, const AppConfig& config, NameNumbers& names);

// Makes the side's units findable by key (once every key is set).
void index(Side& side);

// Whether the side's entries that the base has stand in another order.
bool reordered(const Side& side, const Side& base);

// The next line of a unit's text (parted by '\n'), without its CRs.
std::string_view nextLine(std::string_view& text);

// The same entry as the reader and the writer see it: a file line's name
// and description (not the blanks between them, which the writer sets),
// every other line byte for byte, line ends aside.
bool sameUnit(const Side& a, const Unit& ua, const Side& b, const Unit& ub);

// A comment's lines parted by '\n' only, to compare across line ends.
std::string commentText(const Side& side, const Unit& unit);

// What the sysop sees of an entry in the conflict box: a file's
// description, a comment's line, continuation lines after '\n'.
std::string shownText(const Side& side, const Unit& unit);

// The entry's file name as written, or "comment line".
std::string shownName(const Side& side, const Unit& unit);

}  // namespace quorbel::filelist::merging
