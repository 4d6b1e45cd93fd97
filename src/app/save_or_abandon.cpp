#include "app/save_or_abandon.hpp"

#include "filelist/files_bbs_writer.hpp"
#include "ui/save_question.hpp"

namespace quorbel {

bool saveOrAbandon(App& app, filelist::FilePane& pane, bool exiting) {
    filelist::FileList& list = pane.list;
    if (!list.changed) {
        return true;
    }
    const auto area = static_cast<std::size_t>(list.areaIndex);
    const std::string title = area < app.areas.size() ? app.areas[area].areaTitle : std::string();
    switch (ui::askSaveOrAbandon(*app.windows, title, exiting)) {
        case ui::SaveAnswer::kSave:
            // A list that could not be written stays changed, and the caller
            // stays with it as after Esc; the message says why.
            return filelist::saveFileList(list, app.areas, app.config, *app.messages,
                                          app.lateLines.get()) == 1;
        case ui::SaveAnswer::kStay:
            if (exiting) {
                list.changed = false;  // the end goes on without saving
            }
            return false;
        case ui::SaveAnswer::kAbandon:
            list.changed = false;
            return true;
    }
    return true;
}

}  // namespace quorbel
