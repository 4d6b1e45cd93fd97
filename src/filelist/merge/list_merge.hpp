// Merging three forms of one files.bbs when a save finds that something
// else rewrote it since the pane read it (cron's -sort, a file-base tool,
// another sysop): the list as the pane read it, the pane's list now and the
// list on disk now. The sysop's changes are applied to the list as it now
// stands; what changed only on disk is kept; entries both sides changed in
// different ways are settled by the caller.
//
// Each entry is known by its file name (without regard to case, as the
// reader compares names) and, among lines of the same name, by its place;
// a comment line by its text, else by the entry it follows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "core/conflict_questions.hpp"

namespace quorbel::filelist {

struct ListMerge {
    // The merged list in the disk's line ends, with the disk's end mark.
    std::string text;
    // The conflicts were not settled (stopped, or nobody asked): no text.
    bool stopped = false;
    ConflictChoice choice = ConflictChoice::kKeepPane;
    std::size_t conflicts = 0;
    // The pane's changes that are in the merged list: entries changed,
    // added or removed, and its new order as one.
    int paneChanges = 0;
    // What changed on disk only.
    bool diskReordered = false;
    int diskAdded = 0;
    int diskRemoved = 0;
    int diskChanged = 0;
};

// Called only when there are conflicts; its answer settles all of them.
using SettleConflicts = std::function<ConflictChoice(const std::vector<ListConflict>&)>;

// The three texts are whole files.bbs texts (the pane's as it would be
// written). Order: the disk's when only the disk's order changed, else the
// pane's; entries only one side has keep their place after the entry they
// followed on that side.
ListMerge mergeLists(std::string_view asRead, std::string_view pane, std::string_view disk,
                     const AppConfig& config, const SettleConflicts& settle);

// What changed on disk, in a few words ("sorted elsewhere, 2 entries
// added"); "changed elsewhere" when no more can be said.
std::string diskChangeSummary(const ListMerge& merge);

}  // namespace quorbel::filelist
