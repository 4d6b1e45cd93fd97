// The nine help screens that F1 shows: a centred box of key and action
// lines over whatever is on screen, gone again at the next key.
#pragma once

#include <string_view>
#include <vector>

#include "ui/window_layer.hpp"

namespace quorbel::ui {

// The screens by number.
inline constexpr int kFileMenuHelp = 1;
inline constexpr int kDescriptionMenuHelp = 2;
inline constexpr int kSortMenuHelp = 3;
inline constexpr int kMainHelp = 4;
inline constexpr int kEditorHelp = 5;
inline constexpr int kAreaSelectionHelp = 6;
inline constexpr int kDuplicateSearchHelp = 7;
inline constexpr int kLocateHelp = 8;
inline constexpr int kFileOperationHelp = 9;

// The box column of the main screen's second column: right after the left
// column's 40 characters, which end in a bar, so that the box with both
// borders fits 80 columns. It is fixed in the box, so a wider screen moves it
// with the box.
inline constexpr int kHelpRightColumn = 40;

struct HelpLine {
    int row;
    bool rightColumn;  // the main screen's second column, at kHelpRightColumn
    std::string_view text;
};

struct HelpScreen {
    std::string_view title;
    // The interior spans W/2 - leftReach to W/2 + rightReach and
    // H/2 - upReach to H/2 + downReach.
    int leftReach;
    int rightReach;
    int upReach;
    int downReach;
    std::vector<HelpLine> lines;
};

// Screen 1 to 9; nothing for other numbers.
const HelpScreen* helpScreen(int number);

// Shows the screen and returns once a key (read whole) was pressed. A
// number outside 1 to 9 shows nothing and returns at once.
void showHelp(WindowLayer& layer, int number);

}  // namespace quorbel::ui
