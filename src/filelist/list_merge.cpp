#include "filelist/list_merge.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/area_record.hpp"
#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/line_classifier.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

namespace {

using Key = std::uint64_t;
constexpr Key kNoKey = std::numeric_limits<Key>::max();
constexpr Key kCommentKeys = 0;  // file keys have a name number above 0

// One line-entry of a side: a file line or a comment line with the lines
// that continue it, as a range of that side's text.
struct Unit {
    std::size_t begin = 0;
    std::size_t end = 0;  // the end of its last line, without the line end
    Key key = kNoKey;
    bool comment = false;
};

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
    bool continueLast(std::string_view) {
        if (side_.units.empty()) {
            return false;
        }
        side_.units.back().end = offsetOf(line_) + line_.size();
        return true;
    }

  private:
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

// The next line of a unit's text (parted by '\n'), without its CRs.
std::string_view nextLine(std::string_view& text) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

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
    std::string_view rest = nameEnd < line.size() ? line.substr(nameEnd + 1) : std::string_view();
    rest.remove_prefix(skipBlanks(rest));
    return {line.substr(0, nameEnd), rest};
}

// The same entry as the reader and the writer see it: a file line's name
// and description (not the blanks between them, which the writer sets),
// every other line byte for byte, line ends aside.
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
        if (first && !ua.comment ? nameAndDescription(la) != nameAndDescription(lb)
            : first              ? commentLine(la) != commentLine(lb)
                                 : la != lb) {
            return false;
        }
        first = false;
    }
    return true;
}

// A comment's lines parted by '\n' only, to compare across line ends.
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

// What the sysop sees of an entry in the conflict box: a file's
// description, a comment's line, continuation lines after '\n'.
std::string shownText(const Side& side, const Unit& unit) {
    std::string_view rest = side.textOf(unit);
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

// Comments of the base are numbered in order. A comment of another side is
// the base comment of the same text (in order among equal texts), else the
// unmatched base comment that follows the same entry (a line edited in its
// place), else a new one.
class CommentKeys {
  public:
    explicit CommentKeys(Side& base) : base_(base) {
        Key number = 0;
        for (Unit& unit : base.units) {
            if (unit.comment) {
                unit.key = kCommentKeys + number++;
            }
        }
        next_ = number;
    }

    // `edited`: a side paired before, whose edits of base comments this
    // side may have made too.
    void pair(Side& side, const Side* edited = nullptr) {
        std::unordered_map<std::string, std::vector<Key>> byText;
        std::vector<bool> taken(static_cast<std::size_t>(next_), false);
        for (auto it = base_.units.rbegin(); it != base_.units.rend(); ++it) {
            if (it->comment) {
                byText[commentText(base_, *it)].push_back(it->key);
            }
        }
        std::unordered_map<std::string, std::vector<Key>> editedTo;
        if (edited != nullptr) {
            for (auto it = edited->units.rbegin(); it != edited->units.rend(); ++it) {
                const Unit* was = it->comment ? base_.find(it->key) : nullptr;
                if (was != nullptr && commentText(*edited, *it) != commentText(base_, *was)) {
                    editedTo[commentText(*edited, *it)].push_back(it->key);
                }
            }
        }
        for (Unit& unit : side.units) {
            if (!unit.comment) {
                continue;
            }
            const std::string text = commentText(side, unit);
            for (auto* texts : {&byText, &editedTo}) {
                auto found = texts->find(text);
                while (found != texts->end() && !found->second.empty() &&
                       taken[static_cast<std::size_t>(found->second.back())]) {
                    found->second.pop_back();
                }
                if (found != texts->end() && !found->second.empty()) {
                    unit.key = found->second.back();
                    found->second.pop_back();
                    taken[static_cast<std::size_t>(unit.key)] = true;
                    break;
                }
            }
        }
        // The unmatched base comments by the key of the entry before them.
        std::unordered_map<Key, Key> afterKey;
        Key before = kNoKey;
        for (const Unit& unit : base_.units) {
            if (unit.comment && !taken[static_cast<std::size_t>(unit.key)]) {
                afterKey.emplace(before, unit.key);
            }
            before = unit.key;
        }
        before = kNoKey;
        for (Unit& unit : side.units) {
            if (unit.comment && unit.key == kNoKey) {
                const auto found = afterKey.find(before);
                if (found != afterKey.end() && !taken[static_cast<std::size_t>(found->second)]) {
                    unit.key = found->second;
                    taken[static_cast<std::size_t>(unit.key)] = true;
                }
            }
            if (unit.comment && unit.key == kNoKey) {
                unit.key = kCommentKeys + next_++;
            }
            before = unit.key;
        }
    }

    // A comment both sides added with the same text is one comment.
    void joinNew(const Side& pane, Side& disk) const {
        std::unordered_map<std::string, std::vector<Key>> paneNew;
        for (auto it = pane.units.rbegin(); it != pane.units.rend(); ++it) {
            if (it->comment && isNew(it->key)) {
                paneNew[commentText(pane, *it)].push_back(it->key);
            }
        }
        for (Unit& unit : disk.units) {
            if (!unit.comment || !isNew(unit.key)) {
                continue;
            }
            auto found = paneNew.find(commentText(disk, unit));
            if (found != paneNew.end() && !found->second.empty()) {
                unit.key = found->second.back();
                found->second.pop_back();
            }
        }
    }

  private:
    bool isNew(Key key) const { return base_.find(key) == nullptr; }

    Side& base_;
    Key next_ = 0;
};

void index(Side& side) {
    side.at.reserve(side.units.size());
    for (std::uint32_t i = 0; i < side.units.size(); ++i) {
        side.at.emplace(side.units[i].key, i);
    }
}

// Whether the side's entries that the base has stand in another order.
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

enum class From : std::uint8_t { kPane, kDisk };

struct Verdict {
    bool keep = false;
    From from = From::kDisk;
    bool conflict = false;
};

class Merger {
  public:
    Merger(const Side& base, const Side& pane, const Side& disk)
        : base_(base), pane_(pane), disk_(disk) {}

    // Decides every entry; conflicts are listed and left undecided.
    void decide(ListMerge& merge, std::vector<ListConflict>& conflicts) {
        verdicts_.reserve(pane_.units.size() + disk_.units.size());
        for (const Unit& mine : pane_.units) {
            decidePaneEntry(mine, merge, conflicts);
        }
        for (const Unit& theirs : disk_.units) {
            if (pane_.find(theirs.key) == nullptr) {
                decideDiskOnlyEntry(theirs, merge, conflicts);
            }
        }
    }

    // Every conflict settled one way.
    void settle(ConflictChoice choice) {
        for (auto& [key, verdict] : verdicts_) {
            if (!verdict.conflict) {
                continue;
            }
            const bool pane = choice == ConflictChoice::kKeepPane;
            verdict.from = pane ? From::kPane : From::kDisk;
            verdict.keep = (pane ? pane_ : disk_).find(key) != nullptr;
        }
    }

    std::string text(bool paneOrder) const {
        const Side& primary = paneOrder ? pane_ : disk_;
        const Side& secondary = paneOrder ? disk_ : pane_;
        // Entries the primary side lacks follow the entry they follow on
        // the other side: each starts or continues a chain after it.
        std::unordered_map<Key, Key> next;
        Key placed = kNoKey;
        for (const Unit& unit : secondary.units) {
            if (!kept(unit.key)) {
                continue;
            }
            if (primary.find(unit.key) == nullptr) {
                next.emplace(placed, unit.key);
            }
            placed = unit.key;
        }
        const ListBody& body = disk_.text.empty() ? pane_.body : disk_.body;
        const std::string_view lineEnd = usesCrLf(body) ? "\r\n" : "\n";
        std::string out;
        out.reserve(disk_.text.size() + pane_.text.size() / 8 + 16);
        const auto chainAfter = [&](Key key) {
            for (auto found = next.find(key); found != next.end(); found = next.find(key)) {
                key = found->second;
                write(out, key, lineEnd);
            }
        };
        chainAfter(kNoKey);
        for (const Unit& unit : primary.units) {
            if (kept(unit.key)) {
                write(out, unit.key, lineEnd);
                chainAfter(unit.key);
            }
        }
        if (body.endMark == EndMark::kEndingLastLine && out.ends_with(lineEnd)) {
            out.resize(out.size() - lineEnd.size());
        }
        if (body.endMark != EndMark::kNone) {
            out += kDosEndMark;
        }
        return out;
    }

  private:
    bool changed(const Side& side, const Unit& unit, const Unit* inBase) const {
        return inBase == nullptr || !sameUnit(side, unit, base_, *inBase);
    }

    void decidePaneEntry(const Unit& mine, ListMerge& merge, std::vector<ListConflict>& conflicts) {
        const Unit* was = base_.find(mine.key);
        const Unit* theirs = disk_.find(mine.key);
        Verdict& verdict = verdicts_[mine.key];
        const bool paneChanged = changed(pane_, mine, was);
        if (was == nullptr && theirs == nullptr) {
            verdict = {true, From::kPane, false};  // new here
            ++merge.paneChanges;
            return;
        }
        if (was == nullptr) {
            // New on both sides: one entry when they agree.
            if (sameUnit(pane_, mine, disk_, *theirs)) {
                verdict = {true, From::kDisk, false};
            } else {
                conflict(verdict, &mine, theirs, conflicts);
            }
            return;
        }
        if (theirs == nullptr) {
            // Removed on disk.
            if (paneChanged) {
                conflict(verdict, &mine, nullptr, conflicts);
            } else {
                verdict = {false, From::kDisk, false};
                ++merge.diskRemoved;
            }
            return;
        }
        const bool diskChanged = changed(disk_, *theirs, was);
        if (paneChanged && diskChanged && !sameUnit(pane_, mine, disk_, *theirs)) {
            conflict(verdict, &mine, theirs, conflicts);
            return;
        }
        // The same change on both sides is written as the disk has it.
        verdict = {true, paneChanged && !diskChanged ? From::kPane : From::kDisk, false};
        merge.paneChanges += paneChanged && !diskChanged ? 1 : 0;
        merge.diskChanged += diskChanged && !paneChanged ? 1 : 0;
    }

    void decideDiskOnlyEntry(const Unit& theirs, ListMerge& merge,
                             std::vector<ListConflict>& conflicts) {
        const Unit* was = base_.find(theirs.key);
        Verdict& verdict = verdicts_[theirs.key];
        if (was == nullptr) {
            verdict = {true, From::kDisk, false};  // new on disk
            ++merge.diskAdded;
        } else if (changed(disk_, theirs, was)) {
            // Removed here, changed on disk.
            conflict(verdict, nullptr, &theirs, conflicts);
        } else {
            verdict = {false, From::kPane, false};  // removed here
            ++merge.paneChanges;
        }
    }

    void conflict(Verdict& verdict, const Unit* mine, const Unit* theirs,
                  std::vector<ListConflict>& conflicts) const {
        verdict = {false, From::kPane, true};
        ListConflict shown;
        shown.name = mine != nullptr ? shownName(pane_, *mine) : shownName(disk_, *theirs);
        shown.inPane = mine != nullptr;
        shown.onDisk = theirs != nullptr;
        if (mine != nullptr) {
            shown.paneText = shownText(pane_, *mine);
        }
        if (theirs != nullptr) {
            shown.diskText = shownText(disk_, *theirs);
        }
        conflicts.push_back(std::move(shown));
    }

    bool kept(Key key) const {
        const auto found = verdicts_.find(key);
        return found != verdicts_.end() && found->second.keep;
    }

    void write(std::string& out, Key key, std::string_view lineEnd) const {
        const Verdict& verdict = verdicts_.at(key);
        const Side& side = verdict.from == From::kPane ? pane_ : disk_;
        std::string_view rest = side.textOf(*side.find(key));
        do {
            out += nextLine(rest);
            out += lineEnd;
        } while (!rest.empty());
    }

    const Side& base_;
    const Side& pane_;
    const Side& disk_;
    std::unordered_map<Key, Verdict> verdicts_;
};

}  // namespace

ListMerge mergeLists(std::string_view asRead, std::string_view pane, std::string_view disk,
                     const AppConfig& config, const SettleConflicts& settle) {
    NameNumbers names;
    Side base;
    Side mine;
    Side theirs;
    readSide(base, asRead, config, names);
    readSide(mine, pane, config, names);
    readSide(theirs, disk, config, names);
    CommentKeys comments(base);
    index(base);
    comments.pair(mine);
    comments.pair(theirs, &mine);
    comments.joinNew(mine, theirs);
    index(mine);
    index(theirs);

    ListMerge merge;
    std::vector<ListConflict> conflicts;
    Merger merger(base, mine, theirs);
    merger.decide(merge, conflicts);
    merge.conflicts = conflicts.size();
    if (!conflicts.empty()) {
        merge.choice = settle ? settle(conflicts) : ConflictChoice::kNotAsked;
        if (merge.choice != ConflictChoice::kKeepPane &&
            merge.choice != ConflictChoice::kKeepDisk) {
            merge.stopped = true;
            return merge;
        }
        merger.settle(merge.choice);
        if (merge.choice == ConflictChoice::kKeepPane) {
            merge.paneChanges += static_cast<int>(conflicts.size());
        }
    }
    const bool paneReordered = reordered(mine, base);
    merge.diskReordered = reordered(theirs, base);
    merge.paneChanges += paneReordered ? 1 : 0;
    merge.text = merger.text(paneReordered);
    return merge;
}

std::string diskChangeSummary(const ListMerge& merge) {
    std::vector<std::string> parts;
    if (merge.diskReordered) {
        parts.emplace_back("sorted elsewhere");
    }
    const auto count = [&](int n, const char* what) {
        if (n > 0) {
            parts.push_back(std::to_string(n) + (n == 1 ? " entry " : " entries ") + what);
        }
    };
    count(merge.diskAdded, "added");
    count(merge.diskRemoved, "removed");
    count(merge.diskChanged, "changed");
    if (parts.empty()) {
        return "changed elsewhere";
    }
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        text += ", " + parts[i];
    }
    return text;
}

}  // namespace quorbel::filelist
