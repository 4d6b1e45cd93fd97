/*
 * Answers each question an operation asks by opening the matching window-layer dialog, copying
 * fields between the operation types and the ui types. Progress boxes and program watches are new
 * objects for each request. Each builds its modal box when first shown and drops it on end or
 * destruction, drawing through the one window layer. Suspending and resuming the screen go
 * straight to the layer.
 */
#include "app/screen/screen_dialogs.hpp"

#include <algorithm>
#include <optional>

#include "ui/dialogs/area_chooser.hpp"
#include "ui/dialogs/contents_window.hpp"
#include "ui/dialogs/description_editor.hpp"
#include "ui/dialogs/overwrite_question.hpp"
#include "ui/dialogs/selected_files_dialog.hpp"
#include "ui/dialogs/short_name_prompt.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel {

// The description editor's capacity must equal what the operations expect, or the build stops.
static_assert(ops::kInPlaceEditorCapacity == ui::kEditorCapacity,
              "the operations know how much the in-place editor holds");

namespace {

constexpr std::string_view kWatchHint = "Esc stops it";

// The progress window of an adoption: made when the first line comes and
// closed with the box.
class ScreenProgressBox final : public ops::ProgressBox {
  public:
    explicit ScreenProgressBox(ui::WindowLayer& layer) : layer_(layer) {}

    void show(std::string_view first, std::string_view second) override {
        // Built on the first show and reused by later calls. On an 80×25 screen it spans columns
        // 10 to 70 and rows 5 to 7.
        if (!box_) {
            const ui::WindowSize screen = layer_.queryScreenSize();
            box_.emplace(layer_, ui::BoxFrame{.left = screen.width / 2 - 30,
                                              .top = screen.height / 4 - 1,
                                              .right = screen.width / 2 + 30,
                                              .bottom = screen.height / 4 + 1,
                                              .borderStyle = ui::kDoubleBorder,
                                              .borderAttr = ui::palette::kMessageFrame,
                                              .textAttr = ui::palette::kProgressText,
                                              .title = {},
                                              .titleAttr = ui::palette::kMessageFrame});
        }
        // Both rows are written and presented as one frame under the screen lock.
        ScreenLockGuard oneFrame(layer_.screenLock());
        layer_.putTextAt(*box_, 0, 0, first);
        // The second row is cleared first, so a shorter line leaves no tail of the one before.
        layer_.clearToLineEnd(*box_, 0, 1);
        layer_.putTextAt(*box_, 0, 1, second);
        layer_.present();
    }

  private:
    ui::WindowLayer& layer_;
    // Empty until the first show; it goes with this object, closing the box.
    std::optional<ui::ModalBox> box_;
};

// The watch on the screen: a box with "<doing> ..." and "Esc stops it" for
// as long as the program runs. Keys other than Esc typed meanwhile are
// dropped: they were meant for nothing on the screen.
class ScreenProgramWatch final : public ops::ProgramWatch {
  public:
    explicit ScreenProgramWatch(ui::WindowLayer& layer) : layer_(layer) {}

    void begin(std::string_view doing) override {
        const std::string text = std::string(doing) + " ...";
        const ui::WindowSize screen = layer_.queryScreenSize();
        // The text length, at least 30 and at most the screen width less 4. With 80 columns and a
        // 10-character text, the width is 30, left 25 and right 54.
        const int width =
            std::min(std::max<int>(static_cast<int>(text.size()), 30), screen.width - 4);
        const int left = std::max(1, (screen.width - width) / 2);
        const int top = std::max(1, screen.height / 2 - 1);
        // A second begin replaces a box still open.
        box_.emplace(layer_, ui::BoxFrame{.left = left,
                                          .top = top,
                                          .right = left + width - 1,
                                          .bottom = top + 1,
                                          .borderStyle = ui::kDoubleBorder,
                                          .borderAttr = ui::palette::kMessageFrame,
                                          .textAttr = ui::palette::kMessageText,
                                          .title = {},
                                          .titleAttr = ui::palette::kMessageFrame});
        // Text longer than the box is cut to its width.
        layer_.putTextAt(*box_, 0, 0,
                         std::string_view(text).substr(0, static_cast<std::size_t>(width)));
        layer_.putTextAt(*box_, 0, 1, kWatchHint);
        layer_.present();
    }

    bool stopAsked() override {
        // Takes keys until nextKey gives none. Esc ends the loop and is remembered; other keys are
        // dropped.
        while (const std::optional<platform::KeyEvent> key = layer_.nextKey(false)) {
            if (key->is(ui::keys::kEsc)) {
                stopped_ = true;
                return true;
            }
        }
        return false;
    }

    void end() override { box_.reset(); }
    // Once set, stopped_ stays true, so the answer holds after end.
    bool stoppedByTheSysop() const override { return stopped_; }

  private:
    ui::WindowLayer& layer_;
    std::optional<ui::ModalBox> box_;
    bool stopped_ = false;
};

}  // namespace

int ScreenDialogs::chooseArea(const AreaTable& areas, int start) {
    return ui::selectArea(layer_, areas, start);
}

bool ScreenDialogs::confirmOverwrite(const ops::OverwriteFacts& facts) {
    return ui::askOverwrite(layer_, sleeper_,
                            ui::OverwriteFacts{.destination = facts.destination,
                                               .sourceDate = facts.sourceDate,
                                               .sourceSize = facts.sourceSize,
                                               .destinationDate = facts.destinationDate,
                                               .destinationSize = facts.destinationSize});
}

bool ScreenDialogs::askShortName(std::string& name) {
    // Any nonzero result from the prompt counts as the name accepted.
    return ui::askShortName(layer_, name) != 0;
}

ops::SelectionAnswer ScreenDialogs::confirmSelection(const std::vector<std::string>& lines) {
    ui::SelectionAnswer answer = ui::confirmLines(layer_, lines);
    // The kept lines are moved into the operation's answer.
    return {answer.accepted, std::move(answer.kept)};
}

bool ScreenDialogs::editDescription(std::string& text, int rowLimit, std::string_view name,
                                    const ops::DescriptionLook& look) {
    return ui::editInPlace(layer_, text, rowLimit, name,
                           ui::EditorLook{look.colour, look.mark256, look.charset});
}

void ScreenDialogs::showContents(std::string_view output, std::string_view name) {
    // The program's output is split into lines for the contents window.
    ui::showContentsWindow(layer_, ui::contentsLines(output), name);
}

std::unique_ptr<ops::ProgressBox> ScreenDialogs::progressBox() {
    // Each call gives a new box that has no window until its first show.
    return std::make_unique<ScreenProgressBox>(layer_);
}

std::unique_ptr<ops::ProgramWatch> ScreenDialogs::programWatch() {
    return std::make_unique<ScreenProgramWatch>(layer_);
}

void ScreenDialogs::suspendScreen() {
    layer_.suspendScreen();
}

void ScreenDialogs::resumeScreen() {
    layer_.resumeScreen();
}

}  // namespace quorbel
