/*
 * Reads each form of a files.bbs as units: runs of text that start at a file, wildcard or comment
 * line and take in the lines that continue it. A sink driven by the LineClassifier records each
 * unit as a byte range of the side's text. File units get their keys while reading, and index
 * needs every key to be set first, because find and reordered rely on it. The remaining functions
 * compare units as the list's reader and writer see them, and render units for the conflict box.
 */
#include "filelist/merge/merge_sides.hpp"

#include <utility>

#include "core/area_record.hpp"
#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist::merging {

namespace {

// The classifier's lines as units: a file line is keyed by its name and
// its place among the side's lines of that name; comments get their keys
// once all sides are read.
class UnitSink {
  public:
    UnitSink(Side& side, NameNumbers& names) : side_(side), names_(names) {}

    void setLine(std::string_view line) { line_ = line; }

    void comment(std::string_view) { start(true, kNoKey); }
    void file(std::string_view name, std::string_view) { start(false, fileKey(name)); }
    void wildcardLine(std::string_view name, std::string_view) { start(false, fileKey(name)); }
    // A continuation that comes before any unit is refused, which leaves it to the classifier;
    // otherwise the last unit grows to the end of this line. offsetOf can find that end only
    // because each line handed in is a view into side.text.
    bool continueLast(std::string_view) {
        if (side_.units.empty()) {
            return false;
        }
        side_.units.back().end = offsetOf(line_) + line_.size();
        return true;
    }

  private:
    // The high 32 bits hold the name's number from the shared NameNumbers, counted from 1 and
    // case-folded, so the same name matches across sides. The low 32 bits count earlier lines of
    // that name on this side: the second line of a name numbered 3 gets (3 << 32) | 1.
    Key fileKey(std::string_view name) {
        const std::uint32_t number = names_.numberOf(platform::foldedText(name));
        if (number >= seen_.size()) {
            seen_.resize(number + 1, 0);
        }
        return (static_cast<Key>(number) << 32) | seen_[number]++;
    }

    void start(bool comment, Key key) {
        const std::size_t begin = offsetOf(line_);
        side_.units.push_back({begin, begin + line_.size(), key, comment});
    }

    std::size_t offsetOf(std::string_view part) const {
        return static_cast<std::size_t>(part.data() - side_.text.data());
    }

    Side& side_;
    NameNumbers& names_;
    std::string_view line_;
    std::vector<std::uint32_t> seen_;  // lines of each name so far
};

// An empty line is read as a comment of one blank, and written so.
std::string_view commentLine(std::string_view line) {
    return line.empty() ? std::string_view(" ") : line;
}

// A file line's name as written and its description without leading blanks.
std::pair<std::string_view, std::string_view> nameAndDescription(std::string_view line) {
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && !isBlank(line[nameEnd])) {
        ++nameEnd;
    }
    // The one blank that ends the name is stepped over here and skipBlanks drops the rest, so
    // "a.zip   Some text" gives ("a.zip", "Some text"); a line with no blank gives the whole line
    // and an empty description.
    std::string_view rest = nameEnd < line.size() ? line.substr(nameEnd + 1) : std::string_view();
    rest.remove_prefix(skipBlanks(rest));
    return {line.substr(0, nameEnd), rest};
}

}  // namespace

// Units of the body's lines come before units of its appended lines. The reserve is one per line,
// an upper bound, since continuation lines add no unit.
void readSide(Side& side, std::string_view text, const AppConfig& config, NameNumbers& names) {
    side.text = text;
    side.body = withoutEndMark(text);
    side.units.reserve(lineCount(side.body.lines) +
                       (side.body.appended.empty() ? 0 : lineCount(side.body.appended)));
    UnitSink sink(side, names);
    const AreaRecord noArea;
    DirectoryListing unused;  // wildcard lines are taken as written
    LineClassifier<UnitSink> classifier(sink, noArea, config, unused);
    const auto classify = [&](std::string_view line) {
        sink.setLine(line);
        classifier.classify(line);
    };
    forEachLine(side.body.lines, classify);
    forEachLine(side.body.appended, classify);
}

void index(Side& side) {
    side.at.reserve(side.units.size());
    for (std::uint32_t i = 0; i < side.units.size(); ++i) {
        side.at.emplace(side.units[i].key, i);
    }
}

// The base indexes of the side's units that the base has must not fall: 2, 5, 3 is reordered at 3,
// while 2, 5, 7 is not, whatever the base lacks between them.
bool reordered(const Side& side, const Side& base) {
    std::uint32_t last = 0;
    bool any = false;
    for (const Unit& unit : side.units) {
        const auto found = base.at.find(unit.key);
        if (found == base.at.end()) {
            continue;
        }
        if (any && found->second < last) {
            return true;
        }
        last = found->second;
        any = true;
    }
    return false;
}

// Without a '\n' the whole rest is the line and text becomes empty; all trailing CRs are dropped,
// so CRLF and LF texts give the same lines.
std::string_view nextLine(std::string_view& text) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

bool sameUnit(const Side& a, const Unit& ua, const Side& b, const Unit& ub) {
    if (ua.comment != ub.comment) {
        return false;
    }
    std::string_view ta = a.textOf(ua);
    std::string_view tb = b.textOf(ub);
    if (ta == tb) {
        return true;
    }
    bool first = true;
    while (!ta.empty() || !tb.empty()) {
        const std::string_view la = nextLine(ta);
        const std::string_view lb = nextLine(tb);
        // Only the first line is compared leniently: a file's name and description without the
        // blanks between them, or a comment where an empty line equals one blank. Continuation
        // lines must match exactly once CRs are stripped, and a text that runs out first yields
        // empty lines.
        if (first && !ua.comment ? nameAndDescription(la) != nameAndDescription(lb)
            : first              ? commentLine(la) != commentLine(lb)
                                 : la != lb) {
            return false;
        }
        first = false;
    }
    return true;
}

std::string commentText(const Side& side, const Unit& unit) {
    std::string text;
    std::string_view rest = side.textOf(unit);
    text += commentLine(nextLine(rest));
    while (!rest.empty()) {
        text += '\n';
        text += nextLine(rest);
    }
    return text;
}

std::string shownText(const Side& side, const Unit& unit) {
    std::string_view rest = side.textOf(unit);
    // A file unit shows only its first line's description, not its name; a comment shows its first
    // line as is, even when empty.
    std::string text(unit.comment ? nextLine(rest) : nameAndDescription(nextLine(rest)).second);
    while (!rest.empty()) {
        text += '\n';
        text += nextLine(rest);
    }
    return text;
}

std::string shownName(const Side& side, const Unit& unit) {
    if (unit.comment) {
        return "comment line";
    }
    std::string_view rest = side.textOf(unit);
    return std::string(nameAndDescription(nextLine(rest)).first);
}

}  // namespace quorbel::filelist::merging
