#include "app/screen/locate_screen.hpp"
#include "app/screen/screen_operations.hpp"
#include "core/text/case_folding.hpp"

#include "app/screen/save_or_abandon.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/list_edits.hpp"
#include "ops/archives/archive_contents.hpp"
#include "ops/entries/delete_marked.hpp"
#include "ops/entries/description_edit.hpp"
#include "ops/entries/move_entry.hpp"
#include "platform/files/path_text.hpp"
#include "search/locate_match.hpp"
#include "search/locate_sieve.hpp"
#include "ui/dialogs/area_chooser.hpp"
#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/line_input.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel {

namespace {

namespace keys = ui::keys;

constexpr int kTextSize = 20;  // so at most 19 characters
constexpr int kDescriptionLimit = 250;
constexpr int kDoneMs = 250;

std::string askSearchText(ui::WindowLayer& layer) {
    const ui::WindowSize screen = layer.queryScreenSize();
    const int centreX = screen.width / 2;
    const int centreY = screen.height / 2;
    // Only keys typed once the prompt shows reach it.
    layer.discardTypeAhead();
    ui::ModalBox box(layer, {.left = centreX - 10,
                             .top = centreY,
                             .right = centreX + 10,
                             .bottom = centreY,
                             .borderStyle = ui::kDoubleBorder,
                             .borderAttr = ui::palette::kWarningFrame,
                             .textAttr = ui::palette::kWarningText,
                             .title = "String???",
                             .titleAttr = ui::palette::kWarningText});
    layer.setCursorVisible(box, true);
    std::string text;
    ui::inputLine(layer, box, text, 0, 0, kTextSize);
    layer.setCursorVisible(box, false);
    return text;
}

// What happens after the wait at a match.
enum class AfterMatch { kNext, kSame, kAbort };

class Locate {
  public:
    Locate(App& app, std::string folded)
        : app_(app),
          screen_(*app.mainScreen),
          view_(screen_.activeView()),
          pane_(*view_.pane),
          folded_(std::move(folded)),
          sieve_(folded_),
          operations_(operationContextOf(app)),
          progress_(*app.windows, progressSpec(*app.windows)) {
        app.windows->closeWindow(progress_);
    }

    void run() {
        pane_.list.marks.clear();
        const std::int32_t startArea = pane_.list.areaIndex;
        for (std::int32_t area = 0;
             area < static_cast<std::int32_t>(app_.areas.size()) && !aborted_; ++area) {
            // Esc at the question keeps the list with its changes: the
            // search ends here rather than read anything over them.
            if (!saveOrAbandon(app_, pane_, false)) {
                keptByEsc_ = true;
                break;
            }
            searchArea(area);
        }
        progress_.close();
        if (!lastWasMatch_ && !keptByEsc_ && saveOrAbandon(app_, pane_, false)) {
            filelist::readFileList(pane_.list, startArea, true, app_.areas, app_.config,
                                   *app_.messages);
            pane_.topIndex = 0;
            pane_.cursorOffset = 0;
        }
        if (pane_.cursorIndex() >= pane_.list.count()) {
            pane_.topIndex = 0;
            pane_.cursorOffset = 0;
        }
        screen_.redrawPane(pane_);
        app_.messages->messageBox1Wait("DONE!!", kDoneMs);
    }

  private:
    static ui::BoxFrame progressSpec(ui::WindowLayer& layer) {
        const ui::WindowSize screen = layer.queryScreenSize();
        const int centreX = screen.width / 2;
        const int centreY = screen.height / 2;
        return {.left = centreX - 20,
                .top = centreY - 1,
                .right = centreX + 20,
                .bottom = centreY,
                .borderStyle = ui::kDoubleBorder,
                .borderAttr = ui::palette::kWarningFrame,
                .textAttr = ui::palette::kWarningText,
                .title = "Press 'a' to abort",
                .titleAttr = ui::palette::kWarningText};
    }

    void showProgress(std::int32_t area) {
        ui::WindowLayer& layer = *app_.windows;
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.openWindow(progress_);
        layer.bringToTop(progress_);
        layer.putTextAt(progress_, 12, 0, "Searching area");
        layer.clearToLineEnd(progress_, 0, 1);
        layer.putTextAt(progress_, 12, 1, app_.areas[static_cast<std::size_t>(area)].areaName);
        // How far the search is, at the line's end: "12/1000".
        const std::string count =
            std::to_string(area + 1) + "/" + std::to_string(app_.areas.size());
        const int width = layer.getWindowSize(progress_).width;
        layer.putTextAt(progress_, std::max(0, width - static_cast<int>(count.size()) - 1), 1,
                        " " + count);
        layer.present();
    }

    void searchArea(std::int32_t area) {
        // Most lists cannot hold the text: those are passed over unread.
        const bool mayHold = search::areaMayHold(sieve_, app_.areas[static_cast<std::size_t>(area)],
                                                 app_.config, listBytes_);
        if (mayHold) {
            filelist::readFileList(pane_.list, area, false, app_.areas, app_.config,
                                   *app_.messages);
        }
        lastWasMatch_ = false;
        // A few hundred looks at the keyboard and the box over the lists
        // passed over, however many areas.
        const std::size_t lookEvery = std::max<std::size_t>(1, app_.areas.size() / 200);
        if (!mayHold && static_cast<std::size_t>(area) % lookEvery != 0) {
            return;
        }
        const std::optional<ui::Key> key = app_.windows->nextKey(false);
        showProgress(area);
        if (key && (key->is('a') || key->is('A') || key->is(keys::kEsc))) {
            aborted_ = true;
            return;
        }
        if (key && key->isExtended(keys::kF1)) {
            ui::showHelp(*app_.windows, ui::kLocateHelp);
        }
        for (std::int32_t i = 0; mayHold && i < pane_.list.count() && !aborted_;) {
            if (!search::entryMatches(pane_.list.entries[static_cast<std::size_t>(i)], folded_)) {
                lastWasMatch_ = false;
                ++i;
                continue;
            }
            lastWasMatch_ = true;
            const std::int32_t shown = showMatch(area, i);
            if (shown < 0) {
                continue;  // gone from the list read again: go on from there
            }
            i = shown;
            switch (waitAtMatch(i)) {
                case AfterMatch::kNext:
                    ++i;
                    break;
                case AfterMatch::kSame:
                    break;
                case AfterMatch::kAbort:
                    aborted_ = true;
                    break;
            }
        }
    }

    // The area read again with directory information and the match at the
    // pane's top; its index in the list as now read, or -1 when the list
    // read again no longer holds it (`index` then tells where to go on).
    std::int32_t showMatch(std::int32_t area, std::int32_t& index) {
        app_.windows->closeWindow(progress_);
        const search::EntryPlace place = search::placeOf(pane_.list, index);
        if (pane_.list.changed) {
            saveOrAbandon(app_, pane_, true);
        }
        // A list whose save failed keeps its changes and is shown as it is.
        if (!pane_.list.changed) {
            filelist::readFileList(pane_.list, area, true, app_.areas, app_.config, *app_.messages);
            // Abandoned changes come back with the list: the match is looked
            // up again, so that what is done next is done to it.
            const std::int32_t found = search::findPlace(pane_.list, place);
            if (found < 0) {
                index = std::min(index, pane_.list.count());
                return -1;
            }
            index = found;
        }
        pane_.topIndex = std::max(index, 0);
        pane_.cursorOffset = 0;
        screen_.redrawPane(pane_);
        return index;
    }

    AfterMatch waitAtMatch(std::int32_t index) {
        for (;;) {
            const ui::Key key = ui::readWholeKey(*app_.windows);
            const int code = key.extended ? -key.code : key.code;
            switch (code) {
                case keys::kEsc:
                    return AfterMatch::kNext;
                case 'a':
                case 'A':
                    return AfterMatch::kAbort;
                case -keys::kF1:
                    ui::showHelp(*app_.windows, ui::kLocateHelp);
                    break;
                case 'e':
                case 'E':
                    edit(index);
                    break;
                case 'd':
                case 'D':
                case -keys::kAltD:
                    return remove(index, true);
                case 'r':
                case 'R':
                case -keys::kAltR:
                    return remove(index, false);
                case 'c':
                case 'C':
                case -keys::kAltC:
                    ops::showArchiveContents(operations_, pane_, index);
                    break;
                case 'm':
                case 'M':
                    return move(index);
                default:
                    break;
            }
        }
    }

    void edit(std::int32_t index) {
        filelist::FileEntry& entry = pane_.list.entries[static_cast<std::size_t>(index)];
        std::string text = entry.description.str();
        if (ops::editDescription(operations_, text, kDescriptionLimit, entry) == ops::Edited::kNo) {
            return;
        }
        text = ops::keptDescription(entry, std::move(text));
        if (entry.pattern && text != entry.description.str()) {
            entry.pattern.reset();
        }
        entry.description = std::move(text);
        pane_.list.changed = true;
        screen_.redrawPane(pane_);
    }

    // d and r; a file that stays keeps its entry, and the search goes on.
    AfterMatch remove(std::int32_t index, bool deleteFile) {
        if (deleteFile && !ops::deleteListedFile(
                              operations_, pane_.list.entries[static_cast<std::size_t>(index)])) {
            return AfterMatch::kNext;
        }
        return takeOut(index);
    }

    AfterMatch move(std::int32_t index) {
        const std::int32_t target = ui::selectArea(*app_.windows, app_.areas, pane_.list.areaIndex);
        if (target < 0 || target == pane_.list.areaIndex ||
            ops::moveEntryToArea(operations_, pane_, target, index) != ops::Moved::kYes) {
            screen_.redrawPane(pane_);
            return AfterMatch::kNext;
        }
        return takeOut(index);
    }

    // The search goes on with the entry that followed; the last member of a
    // wildcard group stays as its group's line, and the search goes past it.
    AfterMatch takeOut(std::int32_t index) {
        const std::int32_t before = pane_.list.count();
        filelist::removeEntry(pane_, index);
        pane_.list.changed = true;
        screen_.redrawPane(pane_);
        return pane_.list.count() < before ? AfterMatch::kSame : AfterMatch::kNext;
    }

    App& app_;
    MainScreen& screen_;
    PaneView& view_;
    filelist::FilePane& pane_;
    std::string folded_;
    search::LocateSieve sieve_;
    std::string listBytes_;  // the last list the sieve looked at
    ops::OperationContext operations_;
    ui::ModalBox progress_;
    bool aborted_ = false;
    bool keptByEsc_ = false;
    bool lastWasMatch_ = false;
};

}  // namespace

void locateText(App& app) {
    if (!app.mainScreen || app.areas.empty()) {
        return;
    }
    filelist::FilePane& pane = *app.mainScreen->activeView().pane;
    // A re-archive job renames entries of the list this pane holds: it must
    // not find another area's list there.
    if (pane.rearchiveJobs > 0) {
        app.messages->messageBox2("Sorry, you cannot change areas as this area presently",
                                  "has files being re-archived. (See which file above)");
        return;
    }
    const std::string text = askSearchText(*app.windows);
    if (text.empty()) {
        return;
    }
    Locate locate(app, text::foldedForSearch(text));
    locate.run();
}

}  // namespace quorbel
