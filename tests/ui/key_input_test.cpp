// Which readers get mouse reports: the dialogs never do, the menus and the
// main screen do, and the PC keyboard's codes have none.
#include "ui/key_input.hpp"

#include <gtest/gtest.h>

#include "platform/terminal/memory_screen.hpp"
#include "platform/terminal/pc_keys.hpp"

namespace quorbel::ui {
namespace {

// A single mouse press, queued once before and once after a resize, so each reader's handling of
// mouse events and resizes shows in the order of what it returns.
const platform::MouseEvent kClick{platform::MouseAction::kPress, platform::kLeftButton, 4, 7, 1};

class KeyInputTest : public ::testing::Test {
  protected:
    // The queue holds, in order: click, resize to 90 x 30, click, then 'q'. Each test drains it
    // through a different reader.
    KeyInputTest() {
        layer.initWindows(10);
        screen.pushMouse(kClick);
        screen.pushResize(90, 30);
        screen.pushMouse(kClick);
        screen.pushKeys({'q'});
    }
    platform::MemoryScreen screen{80, 25};
    WindowLayer layer{screen};
};

TEST_F(KeyInputTest, DialogsReadKeysAlone) {
    // readWholeKey skips both clicks and the resize and returns 'q'. The resize is still applied
    // to the layer while it is skipped.
    EXPECT_EQ(readWholeKey(layer), (Key{'q', false}));
    EXPECT_EQ(layer.queryScreenSize().width, 90) << "the new size was taken on the way";
}

TEST_F(KeyInputTest, MenusGetTheMouseToo) {
    // readKeyOrMouse returns each click as an extended kScanMouse carrying the event. It drops the
    // resize between them without returning it.
    EXPECT_EQ(readKeyOrMouse(layer), (Key{platform::kScanMouse, true, kClick}));
    EXPECT_EQ(readKeyOrMouse(layer), (Key{platform::kScanMouse, true, kClick}));
    EXPECT_EQ(readKeyOrMouse(layer), (Key{'q', false}));
}

TEST_F(KeyInputTest, TheMainScreenGetsEverything) {
    // readKeyMouseOrResize returns all four events in queue order.
    EXPECT_TRUE(readKeyMouseOrResize(layer).isExtended(platform::kScanMouse));
    EXPECT_TRUE(readKeyMouseOrResize(layer).isExtended(platform::kScanResize));
    EXPECT_TRUE(readKeyMouseOrResize(layer).isExtended(platform::kScanMouse));
    EXPECT_EQ(readKeyMouseOrResize(layer), (Key{'q', false}));
}

TEST_F(KeyInputTest, ThePcKeyboardsCodesHaveNoMouse) {
    // With these flags, both clicks are dropped. The resize comes back as an extended key: first
    // 0, then kScanResize.
    EXPECT_EQ(layer.readKey(false, true, false), 0) << "the resize, as before";
    EXPECT_EQ(layer.readKey(false, true, false), platform::kScanResize);
    EXPECT_EQ(layer.readKey(false, true, false), 'q');
}

}  // namespace
}  // namespace quorbel::ui
