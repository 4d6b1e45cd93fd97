// The menu bar's status field: a thread's progress is cleared whole however
// long the names it wrote were, and a shorter name leaves nothing of a
// longer one before it.
#include "ops/status_field.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screen/status_field_owner.hpp"
#include "platform/terminal/memory_screen.hpp"

namespace quorbel::ops {
namespace {

// An 80-by-25 memory screen and a one-row menu bar across its top. Members are built in
// declaration order, so the screen exists before the layer that draws on it, and the bar before
// the sink that writes to it.
struct FieldRun {
    FieldRun() {
        layer.initWindows(4);
        bar = layer.createWindow(0, 0, 79, 0, ui::kNoBorder, 0x70, 0x70);
        layer.openWindow(bar);
        sink = std::make_unique<MenuBarStatus>(layer, bar);
    }
    // present comes first, so the layer's pending writes reach the screen before the cells are
    // read.
    std::string row(int column, int count) {
        layer.present();
        return screen.rowText(0, column, count);
    }

    platform::MemoryScreen screen{80, 25};
    ui::WindowLayer layer{screen};
    ui::TextWindow bar;
    std::unique_ptr<MenuBarStatus> sink;
};

// Each case clears from its label's column to the end of the row. A long name such as the 20
// characters from column 46, ending at 65, must leave no cell behind.
TEST(StatusField, ClearingBlanksEveryCellThatWasWritten) {
    struct Case {
        int column;
        int nameColumn;
        std::string name;
    };
    // Re-archiving and a macro from column 40, a viewer from column 60.
    for (const Case& c : {Case{40, 48, "NEWGAME.ZIP"}, Case{40, 48, "LONGNAMED.ARJ"},
                          Case{40, 46, "A-VERY-LONG-NAME.ZIP"}, Case{60, 68, "PICTURES.GIF"}}) {
        FieldRun run;
        StatusField field(*run.sink);
        field.write(c.column, "Label:");
        field.write(c.nameColumn, c.name);
        ASSERT_EQ(run.row(c.nameColumn, static_cast<int>(c.name.size())), c.name);
        field.clear(c.column, 17, 80 - c.column);
        EXPECT_EQ(run.row(c.column, 80 - c.column), std::string(80 - c.column, ' ')) << c.name;
        EXPECT_EQ(run.screen.attrAt(79, 0), 0x77) << c.name;
    }
}

// The second write blanks the seven cells of the first name that "A.ZIP" does not cover.
TEST(StatusField, AShorterNameLeavesNothingOfTheLongerOneBefore) {
    FieldRun run;
    StatusField field(*run.sink);
    field.write(48, "LONGNAME.ZIP");
    field.write(48, "A.ZIP");
    EXPECT_EQ(run.row(48, 12), "A.ZIP       ");
}

TEST(StatusField, ClearingOneFieldLeavesTheOtherAlone) {
    FieldRun run;
    StatusField field(*run.sink);
    field.write(40, "Re-Arch:");
    field.write(48, "FOO.ARJ");
    field.write(60, "Viewing:");
    field.write(68, "A.GIF");
    // Twenty cells from column 40 end at 59, so the field from column 60 stays as written.
    field.clear(40, 17, 20);
    EXPECT_EQ(run.row(40, 20), std::string(20, ' '));
    EXPECT_EQ(run.row(60, 13), "Viewing:A.GIF");
}

// The owner hands out the same shared field after the bar window is replaced. Writes through the
// old pointer reach the new bar.
TEST(StatusField, AfterANewMenuBarWritesGoToIt) {
    FieldRun run;
    StatusFieldOwner owner;
    const std::shared_ptr<StatusField> field = owner.field(run.layer, run.bar);
    run.layer.closeWindow(run.bar);
    run.layer.deleteWindow(run.bar);
    const ui::TextWindow newBar = run.layer.createWindow(0, 0, 79, 0, ui::kNoBorder, 0x70, 0x70);
    run.layer.openWindow(newBar);
    EXPECT_EQ(owner.field(run.layer, newBar), field) << "the threads' field stays the same";
    field->write(40, "Re-Arch:");
    EXPECT_EQ(run.row(40, 8), "Re-Arch:");
}

}  // namespace
}  // namespace quorbel::ops
