/*
 * Screen form of ProgramWatch. begin draws a two-row, double-bordered box near the screen's middle
 * with what runs and the Esc hint. stopAsked drains the pending keys and notes Esc, and end drops
 * the box.
 */
#include "ops/programs/program_watch.hpp"

#include <algorithm>

#include "ui/key_names.hpp"

namespace quorbel::ops {

namespace {

constexpr std::uint8_t kBorderAttr = 0x0F;
constexpr std::uint8_t kTextAttr = 0x07;
constexpr std::string_view kHint = "Esc stops it";

}  // namespace

void ScreenProgramWatch::begin(std::string_view doing) {
    const std::string text = std::string(doing) + " ...";
    const ui::WindowSize screen = layer_.queryScreenSize();
    // The width is the text length but at least 30 and at most the screen width minus 4; on an
    // 80-column screen a 12-character text gives 30 columns, and left is (80-30)/2 = 25.
    const int width = std::min(std::max<int>(static_cast<int>(text.size()), 30), screen.width - 4);
    const int left = std::max(1, (screen.width - width) / 2);
    // On a 25-row screen the box starts at row 11; the max keeps it at least at row 1 on tiny
    // screens.
    const int top = std::max(1, screen.height / 2 - 1);
    box_.emplace(layer_, ui::BoxFrame{.left = left,
                                      .top = top,
                                      .right = left + width - 1,
                                      .bottom = top + 1,
                                      .borderStyle = ui::kDoubleBorder,
                                      .borderAttr = kBorderAttr,
                                      .textAttr = kTextAttr,
                                      .title = {},
                                      .titleAttr = kBorderAttr});
    layer_.putTextAt(*box_, 0, 0,
                     std::string_view(text).substr(0, static_cast<std::size_t>(width)));
    layer_.putTextAt(*box_, 0, 1, kHint);
    layer_.present();
}

bool ScreenProgramWatch::stopAsked() {
    // Pending keys are read until none is left; any key other than Esc is consumed and dropped.
    while (const std::optional<platform::KeyEvent> key = layer_.nextKey(false)) {
        if (key->is(ui::keys::kEsc)) {
            // Once set, stopped_ is not cleared by any method here.
            stopped_ = true;
            return true;
        }
    }
    return false;
}

void ScreenProgramWatch::end() {
    // end only drops the box; nothing else is redrawn here.
    box_.reset();
}

}  // namespace quorbel::ops
