/*
 * Offers the archive types whose archiver has an add command in a small centred box, one name per
 * row, and lets the sysop move a bar with Up and Down until Enter or Esc. Enter returns the
 * highlighted type's kind and Esc returns 0. In both cases the highlighted name is written to
 * `out` after the box is closed.
 */
#include "ui/dialogs/archive_type_chooser.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

constexpr int kBarWidth = 4;

struct ArchiveType {
    int kind;
    std::string_view name;
};

constexpr std::array<ArchiveType, 5> kTypes = {{
    {kZip, "zip"},
    {kArj, "arj"},
    {kLzh, "lzh"},
    {kArc, "arc"},
    {kSevenZip, "7z"},
}};

}  // namespace

int chooseArchiveType(WindowLayer& layer, const AppConfig& config, std::string& out) {
    std::vector<ArchiveType> offered;
    // The table's order is kept, so the rows read zip, arj, lzh, arc, 7z, less the types that have
    // no add command.
    for (const ArchiveType& type : kTypes) {
        if (!config.archiver(type.kind).add.empty()) {
            offered.push_back(type);
        }
    }
    // With no add command at all the box still gets one row, the first table entry, so the code
    // below never indexes an empty list.
    if (offered.empty()) {
        offered.push_back(kTypes[0]);
    }
    const int count = static_cast<int>(offered.size());
    const WindowSize screen = layer.queryScreenSize();
    // Centres the rows on the screen: with five types, top is height/2 - 2 and the last row is top
    // + 4.
    const int top = screen.height / 2 - (count - 1) / 2;
    // Only keys typed once the question shows can answer it.
    layer.discardTypeAhead();
    ModalBox box(layer, {.left = screen.width / 2 - 5,
                         .top = top,
                         .right = screen.width / 2 + 4,
                         .bottom = top + count - 1,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = palette::kHelpFrame,
                         .textAttr = palette::kChooserText,
                         .title = "New Type?",
                         .titleAttr = palette::kHelpTitle});
    for (int row = 0; row < count; ++row) {
        layer.putTextAt(box, 0, row, offered[static_cast<std::size_t>(row)].name);
    }
    int current = 0;
    layer.paintCells(box, 0, current, palette::kChooserBar, kBarWidth);
    int chosen = 0;
    for (;;) {
        const Key key = readWholeKey(layer);
        if (key.is(keys::kEnter)) {
            chosen = offered[static_cast<std::size_t>(current)].kind;
            break;
        }
        if (key.is(keys::kEsc)) {
            break;
        }
        int next = current;
        if (key.isExtended(keys::kDown) && current < count - 1) {
            next = current + 1;
        } else if (key.isExtended(keys::kUp) && current > 0) {
            next = current - 1;
        }
        // Only a step that stays inside the list repaints anything; every other key leaves the bar
        // where it is.
        if (next != current) {
            layer.paintCells(box, 0, current, palette::kChooserBarLeft, kBarWidth);
            current = next;
            layer.paintCells(box, 0, current, palette::kChooserBar, kBarWidth);
        }
    }
    box.close();
    out = offered[static_cast<std::size_t>(current)].name;
    return chosen;
}

}  // namespace quorbel::ui
