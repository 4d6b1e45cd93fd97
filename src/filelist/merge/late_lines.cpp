/*
 * Carries lines still being written to a replaced files.bbs into the list, in the calling thread,
 * for up to boundMs. It then raises one message box if carrying failed, or if a writer still held
 * the file when the wait ran out.
 */
#include "filelist/merge/late_lines.hpp"

#include "platform/files/file_system.hpp"

namespace quorbel::filelist {

namespace {

// Whole seconds are shown as seconds and anything else as milliseconds: 5000 gives "5 seconds",
// 1500 gives "1500 milliseconds".
std::string waitText(int ms) {
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " seconds"
                          : std::to_string(ms) + " milliseconds";
}

}  // namespace

void carryLateLines(platform::ReplacedList& replaced, const std::string& areaName, int boundMs,
                    MessageBoxes& messages) {
    const platform::LateLines late = replaced.carryUntilClosed(boundMs);
    const std::string where = "Area " + areaName + ", " + replaced.path() + ": ";
    // A failed carry gives only its own report, so the still-writing report below appears only
    // when carrying did not fail.
    if (late.error != 0) {
        messages.messageBox3(
            "Upload lines written to the replaced files.bbs could not be added to it",
            std::to_string(late.notCarried) + " bytes of them are not in the list",
            where + platform::errorText(late.error));
        return;
    }
    if (!late.finished) {
        std::string held = where + "held open by " + platform::describeWriters(late.stillWriting);
        if (late.unfinished > 0) {
            held += "; " + std::to_string(late.unfinished) + " bytes of an unfinished line";
        }
        messages.messageBox3(
            "A program still writes to the replaced files.bbs after " + waitText(boundMs),
            "What it writes there from now on is not in the list: check the list", held);
    }
}

}  // namespace quorbel::filelist
