/*
 * Holds one layer window for the length of a scope. The constructor creates it, adds the title
 * only when one is given, then opens it and brings it to the top in one frame. close and the
 * destructor both remove the window.
 */
#include "ui/modal_box.hpp"

namespace quorbel::ui {

ModalBox::ModalBox(WindowLayer& layer, const BoxFrame& frame)
    : layer_(layer),
      window_(layer.createWindow(frame.left, frame.top, frame.right, frame.bottom,
                                 frame.borderStyle, frame.borderAttr, frame.textAttr)) {
    ScreenLockGuard oneFrame(layer_.screenLock());
    if (!frame.title.empty()) {
        layer_.setWindowBorder(window_, frame.borderStyle, frame.borderAttr, frame.title, true,
                               frame.titleAttr);
    }
    layer_.openWindow(window_);
    layer_.bringToTop(window_);
}

void ModalBox::close() {
    if (!window_) {
        return;
    }
    ScreenLockGuard oneFrame(layer_.screenLock());
    layer_.closeWindow(window_);
    layer_.deleteWindow(window_);
    window_ = kNoWindow;
}

}  // namespace quorbel::ui
