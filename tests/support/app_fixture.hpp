// One App for the app tests: on a memory screen, over a real temporary tree,
// with recorded messages and a sleeper that only records. A test adds its
// areas, reads or shows lists, then drives the screen and reads it back.
#pragma once

#include <sstream>
#include <string>

#include "app/app.hpp"
#include "core/area_record.hpp"
#include "filelist/file_pane.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/memory_app.hpp"
#include "support/recording_messages.hpp"
#include "support/recording_sleeper.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::testing {

// A window count that leaves the screen bare, for runQuorbel to set up as
// the program's start does.
constexpr int kScreenAlone = 0;

struct AppRun {
    explicit AppRun(int windowCount = 20, MemoryScreenSize size = {});
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Appends an area to the table; a non-empty `directory` is made in the
    // tree and is the area's download directory.
    void addArea(const std::string& name, const std::string& title = "",
                 const std::string& directory = "");
    // Reads area `area`'s list into pane `pane` (0 or 1), with the files'
    // dates and sizes, as the interactive start does.
    void readPane(int pane, std::int32_t area);
    // Makes the main screen over the panes; `show` draws it.
    MainScreen& makeMainScreen(bool show = false);
    // The active pane shows `area`, read as changing to it reads it.
    void showArea(std::int32_t area);
    filelist::FilePane& activePane();

    // Declared first, so the tree is removed only once the App is gone.
    TempTree tree;
    std::ostringstream out;
    std::ostringstream err;
    RecordingSleeper sleeper;
    App app{AppStreams{out, err, sleeper}};
    platform::MemoryScreen* screen = nullptr;
    RecordingMessages* messages = nullptr;
};

}  // namespace quorbel::testing
