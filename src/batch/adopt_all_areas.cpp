#include "batch/adopt_all_areas.hpp"

#include <cerrno>

#include "batch/batch_dialogs.hpp"
#include "filelist/file_list.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "ops/entries/orphan_adoption.hpp"
#include "platform/files/file_system.hpp"

namespace quorbel::batch {

namespace {

// A list that is there but could not be read must not be replaced by the
// placeholder and the adopted entries.
bool readableForChange(const filelist::FileList& list, const AreaRecord& area,
                       MessageBoxes& messages) {
    if (list.readError == 0 || list.readError == ENOENT) {
        return true;
    }
    messages.messageBox2("The files.bbs for area " + area.areaName + " was left alone:",
                         "it could not be read (" + platform::errorText(list.readError) + ")");
    return false;
}

}  // namespace

void adoptAllAreas(BatchContext& context) {
    context.out << "Adopting files in all areas\n";
    context.out.flush();
    filelist::FileList list;
    BatchDialogs dialogs(context.messages);
    ops::AdoptionContext adoption{context.config, context.areas, context.messages, dialogs,
                                  &context.out};
    for (std::size_t area = 0; area < context.areas.size(); ++area) {
        filelist::readFileList(list, static_cast<std::int32_t>(area), true, context.areas,
                               context.config, context.messages);
        if (readableForChange(list, context.areas[area], context.messages)) {
            // A new list holds the adopted entries only, as with Alt-A.
            if (ops::adoptOrphans(adoption, list) > 0) {
                list.changed = true;
                saveAreaList(context, list, context.messages);
            }
        }
        context.out << '.';
        context.out.flush();
    }
}

}  // namespace quorbel::batch
