#include "batch/import_all_descriptions.hpp"

#include <cerrno>

#include "filelist/file_list.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/list_paths.hpp"
#include "ops/archives/description_import.hpp"
#include "platform/files/file_system.hpp"
#include "platform/terminal/cp437.hpp"

namespace quorbel::batch {

namespace {

// Only a file that is there can carry a description. Whether it is an
// archive its bytes say (a misnamed upload included), when it is read.
bool mayCarryDescription(const filelist::FileEntry& entry) {
    return !entry.isComment() && entry.status != filelist::kOffline;
}

void importInArea(BatchContext& context, filelist::FileList& list, const AreaRecord& area) {
    for (filelist::FileEntry& entry : list.entries) {
        if (!mayCarryDescription(entry)) {
            continue;
        }
        const std::string path = filelist::entryHostPath(entry, area, context.config);
        std::string description;
        if (ops::importDescription(context.config, context.messages, path, description, false,
                                   true) == ops::Imported::kNo ||
            description == entry.description.str()) {
            continue;  // nothing new: the list need not be written again
        }
        // The writer writes a wildcard group's line with its first member's
        // text: a member with a text of its own needs a line of its own.
        entry.pattern.reset();
        entry.description = description;
        list.changed = true;
        // The title, the path and the archive's text are shown byte for
        // byte, never sent to the terminal as controls.
        context.out << "Extracting file_id.diz or desc.sdi in area "
                    << platform::visibleText(area.areaTitle) << "\n"
                    << platform::visibleText(path) << "\n"
                    << platform::visibleText(description, true) << "\n\n";
        context.out.flush();
    }
}

}  // namespace

void importAllDescriptions(BatchContext& context) {
    context.out << "Getting file_id.diz from ALL files in all areas\n";
    context.out.flush();
    filelist::FileList list;
    for (std::size_t area = 0; area < context.areas.size(); ++area) {
        filelist::readFileList(list, static_cast<std::int32_t>(area), true, context.areas,
                               context.config, context.messages);
        if (list.readError == 0) {
            importInArea(context, list, context.areas[area]);
            if (list.changed) {
                saveAreaList(context, list, context.messages);
            }
        }
        context.out << '.';
        context.out.flush();
    }
}

}  // namespace quorbel::batch
