// Double clicks told from presses and the times they came at.
#include "platform/terminal/click_counter.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quorbel::platform {
namespace {

struct Step {
    MouseAction action;
    int button;
    int x;
    int y;
    std::int64_t atMs;
    int clicks;  // expected
};

constexpr auto kPress = MouseAction::kPress;
constexpr auto kRelease = MouseAction::kRelease;

struct ClickCase {
    const char* what;
    std::vector<Step> steps;
};

const std::vector<ClickCase> kCases = {
    {"two quick presses on one cell",
     {{kPress, 0, 5, 3, 1000, 1}, {kRelease, 0, 5, 3, 1050, 0}, {kPress, 0, 5, 3, 1200, 2}}},
    {"at the limit still counts", {{kPress, 0, 5, 3, 0, 1}, {kPress, 0, 5, 3, 400, 2}}},
    {"too slow", {{kPress, 0, 5, 3, 0, 1}, {kPress, 0, 5, 3, 401, 1}}},
    {"another cell", {{kPress, 0, 5, 3, 0, 1}, {kPress, 0, 6, 3, 100, 1}}},
    {"another row", {{kPress, 0, 5, 3, 0, 1}, {kPress, 0, 5, 4, 100, 1}}},
    {"another button", {{kPress, 2, 5, 3, 0, 1}, {kPress, 0, 5, 3, 100, 1}}},
    {"a third quick press starts anew, a fourth completes it",
     {{kPress, 0, 1, 1, 0, 1},
      {kPress, 0, 1, 1, 100, 2},
      {kPress, 0, 1, 1, 200, 1},
      {kPress, 0, 1, 1, 300, 2}}},
    {"the second of two far apart begins a double click",
     {{kPress, 0, 1, 1, 0, 1}, {kPress, 0, 1, 1, 5000, 1}, {kPress, 0, 1, 1, 5100, 2}}},
    {"a clock that went back is no double click",
     {{kPress, 0, 1, 1, 5000, 1}, {kPress, 0, 1, 1, 4900, 1}}},
};

TEST(ClickCounter, TellsDoubleClicks) {
    for (const ClickCase& c : kCases) {
        ClickCounter counter;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            MouseEvent event{step.action, step.button, step.x, step.y, 0};
            counter.count(event, step.atMs);
            EXPECT_EQ(event.clicks, step.clicks) << c.what << ", step " << i;
        }
    }
}

TEST(ClickCounter, TheWheelBetweenTwoPressesBreaksTheDoubleClick) {
    ClickCounter counter;
    MouseEvent press{kPress, 0, 2, 2, 0};
    counter.count(press, 0);
    MouseEvent wheel{MouseAction::kWheelDown, kUnknownButton, 2, 2, 0};
    counter.count(wheel, 50);
    EXPECT_EQ(wheel.clicks, 0);
    MouseEvent again{kPress, 0, 2, 2, 0};
    counter.count(again, 100);
    EXPECT_EQ(again.clicks, 1) << "the pane scrolled under the pointer";
}

}  // namespace
}  // namespace quorbel::platform
