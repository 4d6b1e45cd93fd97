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
            // A list that could not be written stays changed and is offered
            // again; the message says why.
            filelist::saveFileList(list, app.areas, app.config, *app.messages);
            return true;
        case ui::SaveAnswer::kStay:
            return false;
        case ui::SaveAnswer::kAbandon:
            list.changed = false;
            return true;
    }
    return true;
}

}  // namespace quorbel
