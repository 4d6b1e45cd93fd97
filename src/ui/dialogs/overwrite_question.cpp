/*
 * Asks whether a file being moved may overwrite one of the same name. A box shows the path and
 * both files' dates and sizes, then one whole key decides. Any answer but Y or y replaces the text
 * with an abort notice and holds it for kAbortedMs before returning false.
 */
#include "ui/dialogs/overwrite_question.hpp"

#include <algorithm>

#include "ui/key_input.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

constexpr int kAbortedMs = 1000;

// Centres on column 30 of the 61-cell interior: a 14-character path starts at column 23. Any text
// of 60 characters or more starts at column 0.
int centredColumn(const std::string& text) {
    return std::max(30 - static_cast<int>(text.size()) / 2, 0);
}

void putCentred(WindowLayer& layer, TextWindow box, int row, const std::string& text) {
    layer.putTextAt(box, centredColumn(text), row, text);
}

}  // namespace

bool askOverwrite(WindowLayer& layer, platform::Sleeper& sleeper, const OverwriteFacts& facts) {
    const WindowSize screen = layer.queryScreenSize();
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    ModalBox box(layer, {.left = screen.width / 2 - 30,
                         .top = screen.height / 2 - 2,
                         .right = screen.width / 2 + 30,
                         .bottom = screen.height / 2 + 3,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kQuestionFrame,
                         .textAttr = palette::kQuestionText,
                         .title = {},
                         .titleAttr = palette::kQuestionFrame});
    {
        ScreenLockGuard oneFrame(layer.screenLock());
        // With wrapping off, a long path cannot run on into the date rows below it.
        layer.setWrap(box, false);
        layer.putTextAt(box, 26, 0, "THE FILE:");
        putCentred(layer, box, 1, facts.destination);
        putCentred(layer, box, 2,
                   "source:    date = " + facts.sourceDate + ", size = " + facts.sourceSize);
        putCentred(
            layer, box, 3,
            "destination: date = " + facts.destinationDate + ", size = " + facts.destinationSize);
        layer.putTextAt(box, 7, 5, "Already exists, do you wish to overwrite?  (Y|N)");
        layer.setCursorVisible(box, true);
        layer.setCursorWindow(box);
        // The question covers columns 7 to 54, so column 55 puts the cursor just after "(Y|N)".
        layer.moveCursor(box, 55, 5);
    }
    const Key key = readWholeKey(layer);
    if (key.is('Y') || key.is('y')) {
        return true;
    }
    {
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.setCursorVisible(box, false);
        layer.clearWindow(box);
        layer.putTextAt(box, 26, 1, "MOVE ABORTED");
        // Called inside the locked block, before the one-second pause begins.
        layer.present();
    }
    sleeper.sleepMs(kAbortedMs);
    return false;
}

}  // namespace quorbel::ui
