/*
 * Runs the duplicate review in a window that the constructor opens and the destructor removes,
 * reading one key at a time until Esc or until no entry is left. Each key goes through handle: to
 * the shared pane moves and toggles through press, to description edits, to archive looks, or to
 * removing or deleting entries. Every change to an entry goes through search::applyDuplicateAction
 * with the places vector, so it also reaches the area's own list. contents_ holds one finding per
 * entry, by index, and loses the same index whenever r or d reports done, so it stays in step with
 * the rows.
 */
#include "app/screen/duplicate_review.hpp"
#include "app/screen/screen_operations.hpp"
#include "core/text/shown_text.hpp"

#include <algorithm>

#include "app/screen/pane_moves.hpp"
#include "ops/archives/archive_contents.hpp"
#include "ops/entries/confirm_selection.hpp"
#include "ops/entries/description_edit.hpp"
#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/list_cursor.hpp"
#include "ui/palette.hpp"

namespace quorbel {

namespace {

namespace keys = ui::keys;

// The longest description that ops::editDescription accepts here.
constexpr int kDescriptionLimit = 250;

// Owns its window for the length of one review; copying is deleted because two copies would close
// and delete the same window.
class DuplicateReview {
  public:
    // contents_ is moved in, but places_ stays a reference to the caller's vector, which the
    // actions update. The pane takes the wrap, date and size settings from the config and starts
    // at its first entry with no marks.
    DuplicateReview(App& app, filelist::FilePane& duplicates,
                    std::vector<search::ListPlace>& places,
                    std::vector<search::ContentMatch> contents)
        : app_(app),
          places_(places),
          contents_(std::move(contents)),
          context_{*app.windows, app.config, app.areas},
          operations_(operationContextOf(app)) {
        ui::WindowLayer& layer = *app.windows;
        const ui::WindowSize screen = layer.queryScreenSize();
        view_.pane = &duplicates;
        // On an 80x25 screen the window is 78 columns wide and view_.height is 22.
        view_.window = layer.createWindow(1, 2, screen.width - 2, screen.height - 2,
                                          ui::kSingleBorder, ui::palette::kActiveFrame,
                                          ui::palette::brightAttr(app.config.ColourDesc));
        windowWidth_ = screen.width - 2;
        // The findings' column stands clear of the rows, at the right.
        view_.width = contents_.empty() ? windowWidth_ : windowWidth_ - 2;
        view_.height = screen.height - 3;
        duplicates.wrap = app.config.wrap;
        duplicates.showDate = app.config.Date;
        duplicates.showSize = app.config.Size;
        duplicates.list.totalText.clear();
        duplicates.list.marks.clear();
        duplicates.topIndex = 0;
        duplicates.cursorOffset = 0;
        // Opening, raising and the first draw happen under one screen lock, so the window appears
        // in a single frame.
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.openWindow(view_.window);
        layer.bringToTop(view_.window);
        redrawView(context_, view_);
    }

    // Runs on every way out of run(), whether by Esc or by an emptied list, so the window never
    // outlives the review.
    ~DuplicateReview() {
        ui::WindowLayer& layer = *app_.windows;
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.closeWindow(view_.window);
        layer.deleteWindow(view_.window);
    }

    DuplicateReview(const DuplicateReview&) = delete;
    DuplicateReview& operator=(const DuplicateReview&) = delete;

    void run() {
        // The loop ends once r or d has taken out the last entry.
        while (list().count() > 0) {
            // The title and findings are redone before every key, because any key may move the
            // cursor or scroll the rows.
            setTitle();
            showFindings();
            const ui::Key key = ui::readWholeKey(*app_.windows);
            if (key.is(keys::kEsc)) {
                return;
            }
            handle(key);
        }
    }

  private:
    filelist::FilePane& pane() { return *view_.pane; }
    filelist::FileList& list() { return view_.pane->list; }

    // The highlighted entry's area: "name: title total".
    void setTitle() {
        // cursor() is clamped to the list, so this index is valid whenever the list has an entry,
        // which run() ensures.
        const std::int32_t area = list().entries[static_cast<std::size_t>(cursor())].areaIndex;
        std::string title;
        // An area index outside the area table leaves the title empty.
        if (area >= 0 && static_cast<std::size_t>(area) < app_.areas.size()) {
            const AreaRecord& record = app_.areas[static_cast<std::size_t>(area)];
            title = record.areaName + ": " + record.areaTitle + " " + list().totalText;
        }
        // The title is cut to view_.width - 2 screen cells; the count is in cells, not bytes, and
        // follows the layer's unicode setting.
        title.resize(text::bytesWithinCells(title, view_.width - 2, app_.windows->unicode()));
        app_.windows->setWindowBorder(view_.window, ui::kDoubleBorder, ui::palette::kActiveFrame,
                                      title, true, ui::palette::kActiveFrame);
    }

    void showFindings() {
        if (contents_.empty()) {
            return;
        }
        // The k-th shown entry is list index topIndex + k. For example, with topIndex 10,
        // contents_[12] is written on firstRows[2], in the last column.
        for (std::size_t k = 0; k < view_.firstRows.size(); ++k) {
            const std::size_t index = static_cast<std::size_t>(pane().topIndex) + k;
            // Entries past the end of contents_ get no mark.
            if (index < contents_.size()) {
                app_.windows->putCharAt(view_.window, windowWidth_ - 1, view_.firstRows[k],
                                        static_cast<char>(contents_[index]));
            }
        }
    }

    // For example, cursorIndex 5 on a list of 3 gives 2, and an empty list gives 0.
    std::int32_t cursor() {
        return std::min(pane().cursorIndex(), std::max(list().count() - 1, 0));
    }

    void handle(const ui::Key& key) {
        // List moves are tried first, so a key that is both a list move and an extended key moves
        // the cursor.
        if (const ui::ListMove move = ui::listMoveOf(key); move != ui::ListMove::kNone) {
            moveCursor(move);
            return;
        }
        if (key.extended) {
            handleExtended(key.code);
            return;
        }
        // Letters are matched in either case; any other key does nothing.
        switch (key.code) {
            case keys::kSpace:
                press(context_, view_, toggleMark);
                break;
            case 'e':
            case 'E':
                // e edits only the highlighted entry, whatever is marked.
                editDescriptions({cursor()});
                break;
            case 'r':
            case 'R':
                takeOut(search::DuplicateAction::kRemove);
                break;
            case 'd':
            case 'D':
                takeOut(search::DuplicateAction::kDelete);
                break;
            case 'z':
            case 'Z':
                press(context_, view_, toggleSizeColumn);
                break;
            case 't':
            case 'T':
                press(context_, view_, toggleDateColumn);
                break;
            case 'w':
            case 'W':
                press(context_, view_, toggleWrap);
                break;
            case 'c':
            case 'C':
                // c and v look only at the highlighted archive and leave the marks alone; Alt-C
                // and Alt-V use the marks.
                lookIntoArchives({cursor()}, ops::showArchiveContents);
                break;
            case 'v':
            case 'V':
                lookIntoArchives({cursor()}, ops::verifyArchive);
                break;
            default:
                break;
        }
    }

    // The list keys move the cursor bar as in a main pane, where entries
    // take rows of their own: the pane's moves, drawn at once.
    void moveCursor(ui::ListMove move) {
        switch (move) {
            case ui::ListMove::kUp:
                press(context_, view_, goUp);
                break;
            case ui::ListMove::kDown:
                press(context_, view_, goDown);
                break;
            case ui::ListMove::kPageUp:
                press(context_, view_, pageUp);
                break;
            case ui::ListMove::kPageDown:
                press(context_, view_, pageDown);
                break;
            case ui::ListMove::kHome:
                press(context_, view_, goHome);
                break;
            case ui::ListMove::kEnd:
                press(context_, view_, goEnd);
                break;
            case ui::ListMove::kNone:
                break;
        }
    }

    void handleExtended(int code) {
        switch (code) {
            case keys::kF1:
                ui::showHelp(*app_.windows, ui::kDuplicateSearchHelp);
                break;
            case keys::kAltE:
                // The sysop's marks stay after editing.
                editDescriptions(list().marks.empty() ? std::vector<std::int32_t>{cursor()}
                                                      : list().marks);
                break;
            case keys::kAltR:
                takeOut(search::DuplicateAction::kRemove);
                break;
            case keys::kAltC:
                lookIntoMarkedArchives(ops::showArchiveContents);
                break;
            case keys::kAltV:
                lookIntoMarkedArchives(ops::verifyArchive);
                break;
            case keys::kAltD:
                takeOut(search::DuplicateAction::kDelete);
                break;
            default:
                break;
        }
    }

    // False when the sysop stopped the program with Esc: no further look.
    using ArchiveLook = bool (*)(ops::OperationContext&, const filelist::FilePane&, std::int32_t);

    // The duplicate as its area's list names it: the archive programs take
    // the name in the area's download directory, as in a main pane.
    filelist::FilePane asListed(std::int32_t index) const {
        // The archive programs get a copy, so they see the listed name while the review's entry
        // keeps its own; the copy's only entry is index 0.
        filelist::FilePane listed;
        filelist::FileEntry entry = view_.pane->list.entries[static_cast<std::size_t>(index)];
        // Without a place for this index, the entry keeps its own name.
        if (static_cast<std::size_t>(index) < places_.size()) {
            entry.name = places_[static_cast<std::size_t>(index)].name;
        }
        listed.list.areaIndex = entry.areaIndex;
        listed.list.entries.push_back(std::move(entry));
        return listed;
    }

    void lookIntoArchives(const std::vector<std::int32_t>& selection, ArchiveLook look) {
        for (const std::int32_t index : selection) {
            // Indexes at or past the list's end are skipped; a false from the look stops the
            // remaining ones.
            if (index < list().count() && !look(operations_, asListed(index), 0)) {
                break;
            }
        }
    }

    // Alt-C and Alt-V: the marked archives (or the highlighted one), first
    // to last; the marks go.
    void lookIntoMarkedArchives(ArchiveLook look) {
        lookIntoArchives(list().marks.empty() ? std::vector<std::int32_t>{cursor()} : list().marks,
                         look);
        // The marks are cleared even when a look stopped early, and the redraw removes their
        // highlight.
        list().marks.clear();
        redrawView(context_, view_);
    }

    // Each entry, from the last to the first; an accepted text goes into the
    // entry's files.bbs at once.
    void editDescriptions(const std::vector<std::int32_t>& selection) {
        for (auto at = selection.rbegin(); at != selection.rend(); ++at) {
            // Indexes at or past the list's end are passed over.
            if (*at >= list().count()) {
                continue;
            }
            filelist::FileEntry& entry = list().entries[static_cast<std::size_t>(*at)];
            std::string text = entry.description.str();
            if (ops::editDescription(operations_, text, kDescriptionLimit, entry) ==
                ops::Edited::kNo) {
                continue;
            }
            // Kept so it can be put back if the area's list could not be written.
            const std::string before = entry.description.str();
            entry.description = ops::keptDescription(entry, std::move(text));
            // The list is flagged as changed as soon as an edit is accepted, before the area's
            // file is written.
            list().changed = true;
            // The review shows what the area's list holds: a text that did
            // not reach it is taken back (the sysop was told why).
            if (search::applyDuplicateAction(operations_, pane(), places_, *at,
                                             search::DuplicateAction::kDescription) !=
                search::ActionResult::kDone) {
                list().entries[static_cast<std::size_t>(*at)].description = before;
            }
        }
        // There is one redraw after all the edits.
        redrawView(context_, view_);
    }

    // r and d: the marked entries (or the highlighted one) confirmed, then
    // each, from the last to the first.
    void takeOut(search::DuplicateAction action) {
        // With nothing marked, the highlighted entry becomes the only mark, so confirmSelection
        // acts on it.
        if (list().marks.empty()) {
            list().marks = {cursor()};
        }
        // On a zero nothing is done, and the marks are still cleared below.
        if (ops::confirmSelection(operations_, pane()) != 0) {
            // The loop reads a copy, which the actions on the pane cannot change while it runs.
            const std::vector<std::int32_t> marks = list().marks;
            // Working from the highest index down means that taking out an entry leaves the lower
            // marks' indexes, and the matching contents_ indexes, still pointing at their own
            // entries.
            for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
                if (search::applyDuplicateAction(operations_, pane(), places_, *mark, action) ==
                        search::ActionResult::kDone &&
                    static_cast<std::size_t>(*mark) < contents_.size()) {
                    // contents_ loses this index only when the action reports done; an action that
                    // failed leaves contents_ as it was.
                    contents_.erase(contents_.begin() + *mark);
                }
            }
        }
        list().marks.clear();
        // An emptied list is not drawn, and run() then ends.
        if (list().count() > 0) {
            redrawView(context_, view_);
        }
    }

    App& app_;
    // The caller's places, one per entry by index, handed to every action.
    std::vector<search::ListPlace>& places_;
    // Empty when contents were not compared, which also gives the rows the window's full width.
    std::vector<search::ContentMatch> contents_;
    // The window's width; its last column holds the findings.
    int windowWidth_ = 0;
    PaneView view_;
    PaneContext context_;
    ops::OperationContext operations_;
};

}  // namespace

// No window is opened for an empty list or when there is no main screen.
void reviewDuplicates(App& app, filelist::FilePane& duplicates,
                      std::vector<search::ListPlace>& places,
                      std::vector<search::ContentMatch> contents) {
    if (duplicates.list.count() == 0 || !app.mainScreen) {
        return;
    }
    DuplicateReview review(app, duplicates, places, std::move(contents));
    review.run();
}

}  // namespace quorbel
