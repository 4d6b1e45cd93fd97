/*
 * Builds one text line per selected entry, shows them in the confirmation dialog, and turns the
 * lines kept into the pane's marks. The list indices are taken before the dialog runs, so the
 * dialog's answers can be mapped back to list entries.
 */
#include "ops/entries/confirm_selection.hpp"

#include "filelist/entry_texts.hpp"

namespace quorbel::ops {

namespace {

constexpr std::size_t kAreaPart = 5;

std::string areaPart(const AreaTable& areas, std::int32_t areaIndex) {
    std::string part;
    if (areaIndex >= 0 && static_cast<std::size_t>(areaIndex) < areas.size()) {
        part = areas[static_cast<std::size_t>(areaIndex)].areaName;
    }
    // Cuts or pads the name to five characters, for example "UPLOADS" becomes "UPLOA" and "GEN"
    // becomes "GEN  ".
    part.resize(kAreaPart, ' ');
    return part;
}

}  // namespace

std::string formatSelectedLine(const filelist::FileList& list, std::int32_t index,
                               const AreaTable& areas) {
    const filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(index)];
    std::string line(1, ' ');
    line += areaPart(areas, entry.areaIndex);
    // A five-letter area name still stands apart from the file name.
    if (line.back() != ' ') {
        line += ' ';
    }
    line += filelist::baseName(entry.name);
    line += entry.dateText;
    line += ' ';
    line += entry.sizeText;
    if (entry.status == filelist::kOffline) {
        line += " Offline";
    } else if (entry.status == filelist::kReadOnly) {
        line += " Read Only";
    }
    return line;
}

int confirmSelection(OperationContext& context, filelist::FilePane& pane) {
    filelist::FileList& list = pane.list;
    // An empty list returns 0 without showing any dialog.
    if (list.count() == 0) {
        return 0;
    }
    const std::vector<std::int32_t> working = filelist::selectionOf(pane);
    std::vector<std::string> lines;
    for (const std::int32_t index : working) {
        lines.push_back(formatSelectedLine(list, index, context.areas));
    }
    const SelectionAnswer answer = context.dialogs.confirmSelection(lines);
    if (!answer.accepted) {
        return 0;
    }
    list.marks.clear();
    // The kept numbers are positions in the shown lines. With working {3,7,9} and kept {0,2}, the
    // marks become {3,9}.
    for (const int kept : answer.kept) {
        list.marks.push_back(working[static_cast<std::size_t>(kept)]);
    }
    context.panes.redrawPane(pane);
    return list.markCount();
}

}  // namespace quorbel::ops
