#include "ops/entries/import_marked.hpp"

#include "filelist/list_paths.hpp"
#include "ops/archives/description_import.hpp"

namespace quorbel::ops {

void importMarked(OperationContext& context, filelist::FilePane& pane, bool changedInAnyCase) {
    filelist::FileList& list = pane.list;
    if (list.count() == 0) {
        return;
    }
    const std::vector<std::int32_t> selection = filelist::selectionOf(pane);
    const auto area = static_cast<std::size_t>(list.areaIndex);
    const std::unique_ptr<ProgramWatch> watch = context.dialogs.programWatch();
    for (auto at = selection.rbegin(); at != selection.rend() && area < context.areas.size();
         ++at) {
        if (list.entries[static_cast<std::size_t>(*at)].isComment()) {
            continue;
        }
        const std::string path = filelist::entryHostPath(
            list.entries[static_cast<std::size_t>(*at)], context.areas[area], context.config);
        std::string description;
        const Imported found = importDescription(context.config, context.messages, path,
                                                 description, false, false, watch.get());
        if (watch->stoppedByTheSysop()) {
            // Esc: what was taken before stays; nothing more is done.
            changedInAnyCase = false;
            break;
        }
        // Found again after the wait: a re-archive job may have changed the list.
        if (found == Imported::kNo || static_cast<std::size_t>(*at) >= list.entries.size()) {
            continue;
        }
        filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(*at)];
        // A wildcard group's line carries its first member's text: a member
        // with a text of its own needs a line of its own.
        if (entry.pattern && description != entry.description.str()) {
            entry.pattern.reset();
        }
        entry.description = std::move(description);
        list.changed = true;
    }
    if (changedInAnyCase) {
        list.changed = true;
    }
    list.marks.clear();
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
