/*
 * Three-way merge of files.bbs texts. The base, pane and disk texts are each read into a Side, and
 * comment lines are given keys before the sides are indexed. Merger then gives every key a Verdict
 * (keep or drop, and which side's text to write) by comparing each side with the base. Conflicts
 * go to the caller's SettleConflicts, which settles all of them one way; without such a choice no
 * text is made. The text is written in one side's order, and entries only the other side has are
 * chained after the entry they followed there.
 */
#include "filelist/merge/list_merge.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "filelist/line_classifier.hpp"
#include "filelist/merge/merge_comment_keys.hpp"
#include "filelist/merge/merge_sides.hpp"

namespace quorbel::filelist {

namespace {

using merging::CommentKeys;
using merging::Key;
using merging::kNoKey;
using merging::NameNumbers;
using merging::nextLine;
using merging::Side;
using merging::Unit;

// The side whose text a kept entry is written from.
enum class From : std::uint8_t { kPane, kDisk };

// A conflict verdict stays unkept until settle rewrites it.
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
        // Keys the pane has were all decided above, so only disk-only entries are left here.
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
            // Choosing a side keeps the entry only if that side has it. A pane edit against a disk
            // removal, settled with kKeepDisk, drops the entry.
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
        // placed moves only past kept entries. With secondary A X Y B and primary A B, next holds
        // A→X and X→Y, so chainAfter(A) writes X then Y right after A. Entries before any kept one
        // hang off kNoKey and are written first.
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
        // Line ends and the end mark follow the disk text, or the pane's when the disk text is
        // empty.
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
        // With kEndingLastLine the final line end is dropped before the mark is added, so the mark
        // sits on the last line.
        if (body.endMark == EndMark::kEndingLastLine && out.ends_with(lineEnd)) {
            out.resize(out.size() - lineEnd.size());
        }
        if (body.endMark != EndMark::kNone) {
            out += kDosEndMark;
        }
        return out;
    }

  private:
    // An entry counts as changed on a side when the base lacks it or sameUnit finds it different
    // from the base's.
    bool changed(const Side& side, const Unit& unit, const Unit* inBase) const {
        return inBase == nullptr || !sameUnit(side, unit, base_, *inBase);
    }

    void decidePaneEntry(const Unit& mine, ListMerge& merge, std::vector<ListConflict>& conflicts) {
        const Unit* was = base_.find(mine.key);
        const Unit* theirs = disk_.find(mine.key);
        Verdict& verdict = verdicts_[mine.key];
        const bool paneChanged = changed(pane_, mine, was);
        // Neither base nor disk has the entry, so it was added in the pane only.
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
        // An unchanged pane entry stays removed, while one the pane edited conflicts with the
        // removal.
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
        // Only different changes on both sides conflict. Otherwise the pane text is used only when
        // the pane alone changed, and each count goes up only for a one-sided change.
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
        // In order: added on disk, removed in the pane but edited on disk (conflict), or removed
        // in the pane only.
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
        // Every call passes at least one of mine and theirs.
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

    // A key with no verdict counts as dropped.
    bool kept(Key key) const {
        const auto found = verdicts_.find(key);
        return found != verdicts_.end() && found->second.keep;
    }

    // at() needs a verdict; text() calls this only for kept keys, which have one. An entry may
    // span several lines, and each line gets the chosen line end. The loop runs at least once.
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
    // The three sides share one NameNumbers.
    readSide(base, asRead, config, names);
    readSide(mine, pane, config, names);
    readSide(theirs, disk, config, names);
    // The base is numbered and indexed before the pane is paired. The disk is paired with the
    // pane, so a base comment both sides edited alike gets one key. joinNew runs before the pane
    // and disk are indexed, because it changes disk keys.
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
        // With no settler, or an answer other than keeping one side, the merge stops without text.
        merge.choice = settle ? settle(conflicts) : ConflictChoice::kNotAsked;
        if (merge.choice != ConflictChoice::kKeepPane &&
            merge.choice != ConflictChoice::kKeepDisk) {
            merge.stopped = true;
            return merge;
        }
        merger.settle(merge.choice);
        if (merge.choice == ConflictChoice::kKeepPane) {
            // Conflicts settled for the pane count as pane changes.
            merge.paneChanges += static_cast<int>(conflicts.size());
        }
    }
    // The pane's order wins whenever the pane reordered, even if the disk also did; that reorder
    // counts as one pane change.
    const bool paneReordered = reordered(mine, base);
    merge.diskReordered = reordered(theirs, base);
    merge.paneChanges += paneReordered ? 1 : 0;
    merge.text = merger.text(paneReordered);
    return merge;
}

// For example, diskReordered with diskAdded 2 gives "sorted elsewhere, 2 entries added".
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
