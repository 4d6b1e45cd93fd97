// -sort: every area's file entries sorted by name through the lines that are
// not comments, and the list written back.
#include <cerrno>
#include <vector>

#include "filelist/file_list.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/sort_entries.hpp"
#include "platform/files/file_system.hpp"
#include "search/batch_modes.hpp"

namespace quorbel::search {

void sortAllAreas(BatchContext& context) {
    context.out << "Sorting\n";
    context.out.flush();
    filelist::FileList list;
    for (std::size_t area = 0; area < context.areas.size(); ++area) {
        filelist::readFileList(list, static_cast<std::int32_t>(area), true, context.areas,
                               context.config, context.messages);
        if (list.readError != 0 && list.readError != ENOENT) {
            // Saving the placeholder would replace a list that is there but
            // could not be read.
            context.messages.messageBox2(
                "The files.bbs for area " + context.areas[area].areaName + " was not sorted:",
                "it could not be read (" + platform::errorText(list.readError) +
                    "), so it is left as it is");
        } else {
            std::vector<filelist::FileEntry*> slots;
            slots.reserve(list.entries.size());
            for (filelist::FileEntry& entry : list.entries) {
                if (!entry.isComment()) {
                    slots.push_back(&entry);
                }
            }
            filelist::sortEntries(slots, filelist::kSortByName, context.config.American_date);
            list.changed = true;
            filelist::saveFileList(list, context.areas, context.config, context.messages);
        }
        context.out << '.';
        context.out.flush();
    }
}

}  // namespace quorbel::search
