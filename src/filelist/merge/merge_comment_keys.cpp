/*
 * Gives the comment lines of the three merge sides keys, so the merge can match them as it matches
 * named entries. The constructor numbers the base comments from kCommentKeys. pair matches a
 * side's comments to base comments by text, then by the entry they follow, and numbers the rest
 * past the base's; joinNew unites new pane and disk comments of the same text. mergeLists pairs
 * the pane before the disk, passing the pane as edited.
 */
#include "filelist/merge/merge_comment_keys.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace quorbel::filelist::merging {

CommentKeys::CommentKeys(Side& base) : base_(base) {
    Key number = 0;
    for (Unit& unit : base.units) {
        if (unit.comment) {
            unit.key = kCommentKeys + number++;
        }
    }
    next_ = number;
}

void CommentKeys::pair(Side& side, const Side* edited) {
    std::unordered_map<std::string, std::vector<Key>> byText;
    std::vector<bool> taken(static_cast<std::size_t>(next_), false);
    // The base is walked backwards so pop_back hands out equal texts in base order: base comments
    // "---" with keys 0 and 1 go to the side's first and second "---".
    for (auto it = base_.units.rbegin(); it != base_.units.rend(); ++it) {
        if (it->comment) {
            byText[commentText(base_, *it)].push_back(it->key);
        }
    }
    std::unordered_map<std::string, std::vector<Key>> editedTo;
    if (edited != nullptr) {
        // Base comments the edited side rewrote are listed under their new text, so the same
        // rewrite on this side gets the same key.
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
        // An unchanged text is matched before an edit, and keys already taken are skipped.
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
    // emplace keeps only the first unmatched comment after a given entry; kNoKey stands for the
    // start of the list.
    Key before = kNoKey;
    for (const Unit& unit : base_.units) {
        if (unit.comment && !taken[static_cast<std::size_t>(unit.key)]) {
            afterKey.emplace(before, unit.key);
        }
        before = unit.key;
    }
    before = kNoKey;
    for (Unit& unit : side.units) {
        // A comment left without a key takes the unmatched base comment that follows the same
        // entry, as a line edited in place.
        if (unit.comment && unit.key == kNoKey) {
            const auto found = afterKey.find(before);
            if (found != afterKey.end() && !taken[static_cast<std::size_t>(found->second)]) {
                unit.key = found->second;
                taken[static_cast<std::size_t>(unit.key)] = true;
            }
        }
        if (unit.comment && unit.key == kNoKey) {
            // Any other comment is new and is numbered past every key handed out so far.
            unit.key = kCommentKeys + next_++;
        }
        before = unit.key;
    }
}

// Pane keys are handed out in pane order among equal texts. A matched disk comment takes the
// pane's key, so the two become one entry.
void CommentKeys::joinNew(const Side& pane, Side& disk) const {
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

}  // namespace quorbel::filelist::merging
