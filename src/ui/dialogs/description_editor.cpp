#include "ui/dialogs/description_editor.hpp"

#include <algorithm>

#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

constexpr std::size_t kMarkerPosition = 256;

class Editor {
  public:
    Editor(WindowLayer& layer, TextWindow box, std::string text, std::size_t limit,
           std::string_view name, const EditorLook& look)
        : layer_(layer),
          box_(box),
          text_(std::move(text)),
          cursor_(text_.size()),
          limit_(limit),
          name_(name),
          look_(look) {}

    const std::string& text() const { return text_; }

    // Runs until F10 (true) or Esc (false).
    bool run() {
        drawText();
        for (;;) {
            showState();
            const Key key = readWholeKey(layer_);
            if (key.isExtended(keys::kF10)) {
                return true;
            }
            if (key.is(keys::kEsc)) {
                return false;
            }
            act(key);
        }
    }

  private:
    void act(const Key& key) {
        if (key.is(keys::kEnter)) {
            insert(' ');
        } else if (!key.extended && key.code >= 32 && key.code <= 126) {
            insert(static_cast<char>(key.code));
        } else if (key.is(keys::kBackspace)) {
            if (cursor_ > 0) {
                text_.erase(--cursor_, 1);
                drawText();
            }
        } else if (key.isExtended(keys::kDel)) {
            if (cursor_ < text_.size()) {
                text_.erase(cursor_, 1);
                drawText();
            }
        } else if (key.isExtended(keys::kLeft)) {
            cursor_ -= cursor_ > 0 ? 1 : 0;
        } else if (key.isExtended(keys::kRight)) {
            cursor_ += cursor_ < text_.size() ? 1 : 0;
        } else if (key.isExtended(keys::kUp)) {
            cursor_ -= cursor_ >= kEditorWidth ? kEditorWidth : 0;
        } else if (key.isExtended(keys::kDown)) {
            cursor_ += cursor_ + kEditorWidth <= text_.size() ? kEditorWidth : 0;
        } else if (key.isExtended(keys::kHome)) {
            cursor_ = 0;
        } else if (key.isExtended(keys::kEnd)) {
            cursor_ = text_.size();
        } else if (key.isExtended(keys::kF1)) {
            showHelp(layer_, kEditorHelp);
        }
    }

    // Only while there is room: the cursor never leaves the window.
    void insert(char c) {
        if (text_.size() >= limit_) {
            return;
        }
        text_.insert(cursor_++, 1, c);
        drawText();
    }

    void drawText() {
        ScreenLockGuard oneFrame(layer_.screenLock());
        layer_.clearWindow(box_);
        for (std::size_t row = 0; row * kEditorWidth < text_.size(); ++row) {
            layer_.putTextAt(box_, 0, static_cast<int>(row),
                             std::string_view(text_).substr(row * kEditorWidth, kEditorWidth));
        }
    }

    void showState() {
        ScreenLockGuard oneFrame(layer_.screenLock());
        if (look_.mark256) {
            layer_.paintCells(box_, kMarkerPosition % kEditorWidth, kMarkerPosition / kEditorWidth,
                              palette::kEditorMarker, 1);
        }
        const int column = static_cast<int>(cursor_ % kEditorWidth);
        const int row = static_cast<int>(cursor_ / kEditorWidth);
        layer_.setWindowBorder(box_, kDoubleBorder, palette::kEditorText,
                               editorTitle(name_, column, row), true, palette::kEditorText);
        layer_.moveCursor(box_, column, row);
    }

    WindowLayer& layer_;
    TextWindow box_;
    std::string text_;
    std::size_t cursor_;
    std::size_t limit_;
    std::string_view name_;
    EditorLook look_;
};

}  // namespace

std::string editorTitle(std::string_view name, int column, int row) {
    std::string title(name);
    title += ":<esc> abort <F10> accept(";
    if (column < 10) {
        title += ' ';
    }
    title += std::to_string(column) + "," + std::to_string(row) + ")";
    return title;
}

bool editInPlace(WindowLayer& layer, std::string& text, int rowLimit, std::string_view name,
                 const EditorLook& look) {
    const WindowSize screen = layer.queryScreenSize();
    const palette::Attr borderAttr = palette::brightAttr(look.descriptionColour);
    ModalBox box(layer, {.left = screen.width / 2 - 35,
                         .top = screen.height / 2 - 6,
                         .right = screen.width / 2 + 34,
                         .bottom = screen.height / 2 + 6,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = borderAttr,
                         .textAttr = palette::kEditorText,
                         .title = {},
                         .titleAttr = palette::kEditorText});
    {
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.setWrap(box, false);
        layer.setCursorWindow(box);
        layer.setCursorVisible(box, true);
    }
    const std::size_t byRows =
        rowLimit > 0 ? static_cast<std::size_t>(rowLimit) * kEditorWidth - 1 : 0;
    Editor editor(layer, box, text.substr(0, kEditorCapacity), std::min(byRows, kEditorCapacity),
                  name, look);
    if (!editor.run()) {
        return false;
    }
    text = editor.text();
    return true;
}

}  // namespace quorbel::ui
