/*
 * Shows a warning box listing the entries a merged save found changed both in the pane and on
 * disk, three rows each, and waits for P, D or Esc, which map to the three ConflictChoice answers.
 * The box grows with the number of conflicts up to what the screen holds, and a count line stands
 * for any that do not fit.
 */
#include "ui/dialogs/conflict_box.hpp"

#include <algorithm>
#include <string>

#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

constexpr int kRowsPerConflict = 3;

// The first line of a text, as much as the width holds.
std::string fitted(std::string_view text, int width) {
    // Anything after the first line feed is dropped, and a negative width is treated as zero,
    // giving an empty string.
    text = text.substr(0, text.find('\n'));
    return std::string(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
}

std::string sideText(bool present, const std::string& text) {
    return present ? text : "(removed)";
}

}  // namespace

ConflictChoice ConflictBox::askAboutConflicts(std::string_view areaName,
                                              const std::vector<ListConflict>& conflicts) {
    const WindowSize screen = layer_.queryScreenSize();
    // Header, the conflicts that fit, a line for the rest, a blank, the keys.
    const int room = std::max(screen.height - 4, 4);
    // For a 25-row screen, room is 21. Four rows go to the header, the count line, the blank and
    // the keys, leaving 17 rows and so five conflicts. Even a tiny screen shows one conflict.
    const int fitting = std::max((room - 4) / kRowsPerConflict, 1);
    const int shown = std::min(static_cast<int>(conflicts.size()), fitting);
    const bool more = static_cast<int>(conflicts.size()) > shown;
    // With seven conflicts on that screen this is 1 + 15 + 1 + 2 = 19 rows, and top is (25 - 19) /
    // 2 = 3.
    const int rows = 1 + shown * kRowsPerConflict + (more ? 1 : 0) + 2;
    const int top = std::max((screen.height - rows) / 2, 1);
    ModalBox box(layer_, {.left = 2,
                          .top = top,
                          .right = screen.width - 3,
                          .bottom = top + rows - 1,
                          .borderStyle = kDoubleBorder,
                          .borderAttr = palette::kWarningFrame,
                          .textAttr = palette::kWarningText,
                          .title = "Changed here and on disk",
                          .titleAttr = palette::kWarningFrame});
    const int width = screen.width - 4;
    {
        ScreenLockGuard oneFrame(layer_.screenLock());
        layer_.putTextAt(box, 0, 0,
                         fitted("The list of area " + std::string(areaName) +
                                    " was changed on disk too. Entries changed on both sides:",
                                width));
        int row = 1;
        for (int i = 0; i < shown; ++i) {
            const ListConflict& conflict = conflicts[static_cast<std::size_t>(i)];
            layer_.putTextAt(box, 0, row++, fitted(conflict.name, width));
            layer_.putTextAt(
                box, 2, row++,
                fitted("here:    " + sideText(conflict.inPane, conflict.paneText), width - 2));
            layer_.putTextAt(
                box, 2, row++,
                fitted("on disk: " + sideText(conflict.onDisk, conflict.diskText), width - 2));
        }
        if (more) {
            layer_.putTextAt(box, 0, row++,
                             "... and " + std::to_string(conflicts.size() - shown) + " more");
        }
        // Writing at row + 1 leaves one blank row between the last listed line and the key line.
        layer_.putTextAt(
            box, 0, row + 1,
            fitted("P keep the pane's texts   D keep the disk's   Esc stop the save", width));
    }
    // Only a key typed once the question shows answers it.
    layer_.discardTypeAhead();
    // Other keys are ignored; the loop ends only on P, D or Esc, and the letters count in either
    // case.
    for (;;) {
        const Key key = readWholeKey(layer_);
        if (key.is('P') || key.is('p')) {
            return ConflictChoice::kKeepPane;
        }
        if (key.is('D') || key.is('d')) {
            return ConflictChoice::kKeepDisk;
        }
        if (key.is(keys::kEsc)) {
            return ConflictChoice::kStop;
        }
    }
}

}  // namespace quorbel::ui
