/*
 * Asks whether a changed list is saved or abandoned and saves it. Other panes showing the same
 * area unchanged take the saved list and are redrawn.
 */
#include "app/screen/save_or_abandon.hpp"

#include "filelist/files_bbs_writer.hpp"
#include "ui/dialogs/save_question.hpp"

namespace quorbel {

bool savePane(App& app, filelist::FilePane& pane) {
    filelist::SaveHooks hooks;
    hooks.questions = app.conflicts.get();
    hooks.sleeper = &app.io.sleeper;
    hooks.lateLines = app.lateLines.get();
    // Any answer but kYes counts as not written, and no pane is redrawn.
    if (filelist::saveFileList(pane.list, app.areas, app.config, *app.messages, hooks) !=
        filelist::ListSaved::kYes) {
        return false;
    }
    for (filelist::FilePane& other : app.panes) {
        // Another pane on the same area takes a copy of the saved list without marks, but only
        // when it has no changes of its own and no re-archive job.
        if (&other != &pane && other.list.areaIndex == pane.list.areaIndex && !other.list.changed &&
            other.rearchiveJobs == 0) {
            other.list = pane.list;
            other.list.marks.clear();
            if (app.mainScreen) {
                app.mainScreen->redrawPane(other);
            }
        }
    }
    if (app.mainScreen) {
        app.mainScreen->redrawPane(pane);
    }
    return true;
}

bool saveOrAbandon(App& app, filelist::FilePane& pane, bool exiting) {
    filelist::FileList& list = pane.list;
    if (!list.changed) {
        return true;
    }
    const auto area = static_cast<std::size_t>(list.areaIndex);
    // An area index out of range gives an empty title.
    const std::string title = area < app.areas.size() ? app.areas[area].areaTitle : std::string();
    switch (ui::askSaveOrAbandon(*app.windows, title, exiting)) {
        case ui::SaveAnswer::kSave:
            // A list that could not be written stays changed, and the caller
            // stays with it as after Esc; the message says why.
            return savePane(app, pane);
        case ui::SaveAnswer::kStay:
            if (exiting) {
                list.changed = false;  // the end goes on without saving
            }
            return false;
        case ui::SaveAnswer::kAbandon:
            list.changed = false;
            return true;
    }
    // Reached only for an answer outside the three cases, and that counts as free to go on.
    return true;
}

}  // namespace quorbel
