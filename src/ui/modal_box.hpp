// A dialog's own window for the length of a scope: made, opened and brought
// to the top at once, closed and deleted however the scope is left, so an
// early return can never leave a box on the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/palette.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

struct BoxFrame {
    int left = 0;  // interior corners, screen coordinates
    int top = 0;
    int right = 0;
    int bottom = 0;
    int borderStyle = kDoubleBorder;
    std::uint8_t borderAttr = palette::kBlank;
    std::uint8_t textAttr = palette::kBlank;
    // A title on the top border, when not empty.
    std::string_view title;
    std::uint8_t titleAttr = palette::kBlank;
};

class ModalBox {
  public:
    ModalBox(WindowLayer& layer, const BoxFrame& frame);
    ~ModalBox() { close(); }
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;

    TextWindow window() const { return window_; }
    operator TextWindow() const { return window_; }  // NOLINT: a box is its window

    // Closes and deletes the box now (before the chosen item is carried
    // out); later calls do nothing.
    void close();

  private:
    WindowLayer& layer_;
    TextWindow window_;
};

}  // namespace quorbel::ui
