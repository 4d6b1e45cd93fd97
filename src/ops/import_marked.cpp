/*
 * Imports a description for each file entry of the pane's selection, last entry first. Each import
 * replaces the entry's text and marks the list changed. Afterwards the marks are cleared and the
 * pane redrawn.
 */
#include "ops/import_marked.hpp"

#include "filelist/list_paths.hpp"
#include "ops/description_import.hpp"

namespace quorbel::ops {

void importMarked(OperationContext& context, filelist::FilePane& pane, bool changedInAnyCase) {
    filelist::FileList& list = pane.list;
    if (list.count() == 0) {
        return;
    }
    const std::vector<std::int32_t> selection = filelist::selectionOf(pane);
    const auto area = static_cast<std::size_t>(list.areaIndex);
    // The area check is part of the loop condition. When areaIndex is out of range, no entry is
    // visited; a negative index becomes a huge size_t and is out of range too.
    for (auto at = selection.rbegin(); at != selection.rend() && area < context.areas.size();
         ++at) {
        filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(*at)];
        if (entry.isComment()) {
            continue;
        }
        const std::string path =
            filelist::entryHostPath(entry, context.areas[area], context.config);
        std::string description;
        // A result of 0 leaves the entry as it was.
        if (importDescription(context.config, context.messages, path, description, false, false) ==
            0) {
            continue;
        }
        // A wildcard group's line carries its first member's text: a member
        // with a text of its own needs a line of its own.
        if (entry.pattern && description != entry.description.str()) {
            entry.pattern.reset();
        }
        entry.description = std::move(description);
        list.changed = true;
    }
    // This sets changed even when no entry took an import.
    if (changedInAnyCase) {
        list.changed = true;
    }
    list.marks.clear();
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
