#include "ui/modal_box.hpp"

namespace quorbel::ui {

ModalBox::ModalBox(WindowLayer& layer, const BoxSpec& spec)
    : layer_(layer),
      window_(layer.createWindow(spec.left, spec.top, spec.right, spec.bottom, spec.borderStyle,
                                 spec.borderAttr, spec.textAttr)) {
    ScreenLockGuard oneFrame(layer_.screenLock());
    if (!spec.title.empty()) {
        layer_.setWindowBorder(window_, spec.borderStyle, spec.borderAttr, spec.title, true,
                               spec.titleAttr);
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
