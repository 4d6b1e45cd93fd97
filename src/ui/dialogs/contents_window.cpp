#include "ui/dialogs/contents_window.hpp"

#include <algorithm>

#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"

namespace quorbel::ui {

namespace {

constexpr int kRows = 17;
constexpr std::uint8_t kContentsAttr = 0x0F;
constexpr std::uint8_t kTitleAttr = 0x0C;

class ContentsView {
  public:
    ContentsView(WindowLayer& layer, TextWindow window, const std::vector<std::string>& lines)
        : layer_(layer), window_(window), lines_(lines) {}

    int lastTop() const { return std::max(0, static_cast<int>(lines_.size()) - kRows); }

    void rewrite(int top) {
        ScreenLockGuard oneFrame(layer_.screenLock());
        top_ = top;
        layer_.clearWindow(window_);
        for (int row = 0; row < kRows && top_ + row < static_cast<int>(lines_.size()); ++row) {
            layer_.putTextAt(window_, 0, row, lines_[static_cast<std::size_t>(top_ + row)]);
        }
    }

    void down() {
        if (top_ >= lastTop()) {
            return;
        }
        ScreenLockGuard oneFrame(layer_.screenLock());
        ++top_;
        layer_.scrollUp(window_, 1);
        layer_.putTextAt(window_, 0, kRows - 1, lines_[static_cast<std::size_t>(top_ + kRows - 1)]);
    }

    void up() {
        if (top_ == 0) {
            return;
        }
        ScreenLockGuard oneFrame(layer_.screenLock());
        --top_;
        layer_.insertLines(window_, 0, 1);
        layer_.putTextAt(window_, 0, 0, lines_[static_cast<std::size_t>(top_)]);
    }

    void pageDown() {
        if (static_cast<int>(lines_.size()) > kRows) {
            rewrite(std::min(top_ + kRows - 1, lastTop()));
        }
    }

    void pageUp() {
        if (top_ > 0) {
            rewrite(std::max(top_ - (kRows - 1), 0));
        }
    }

  private:
    WindowLayer& layer_;
    TextWindow window_;
    const std::vector<std::string>& lines_;
    int top_ = 0;
};

}  // namespace

std::vector<std::string> contentsLines(std::string_view output) {
    std::vector<std::string> lines;
    while (!output.empty() && lines.size() < kContentsMostLines) {
        const std::size_t end = output.find('\n');
        std::size_t length = end == std::string_view::npos ? output.size() : end + 1;
        length = std::min(length, kContentsLineLength);
        std::string line(output.substr(0, length));
        output.remove_prefix(length);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void showContentsWindow(WindowLayer& layer, const std::vector<std::string>& lines,
                        std::string_view name) {
    const WindowSize screen = layer.queryScreenSize();
    const std::string title = "<esc> to cancel:  " + std::string(name);
    ModalBox box(layer, {.left = 1,
                         .top = screen.height / 2 - 8,
                         .right = 78,
                         .bottom = screen.height / 2 + 8,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = kContentsAttr,
                         .textAttr = kContentsAttr,
                         .title = title,
                         .titleAttr = kTitleAttr});
    layer.setWrap(box, false);
    ContentsView view(layer, box, lines);
    view.rewrite(0);
    for (;;) {
        const Key key = readWholeKey(layer);
        if (!key.extended) {
            if (key.code == keys::kEsc) {
                return;
            }
            continue;
        }
        switch (key.code) {
            case keys::kDown:
                view.down();
                break;
            case keys::kUp:
                view.up();
                break;
            case keys::kHome:
                view.rewrite(0);
                break;
            case keys::kEnd:
                view.rewrite(view.lastTop());
                break;
            case keys::kPgDn:
                view.pageDown();
                break;
            case keys::kPgUp:
                view.pageUp();
                break;
            default:
                break;
        }
    }
}

}  // namespace quorbel::ui
