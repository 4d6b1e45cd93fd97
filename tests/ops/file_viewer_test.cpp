// The viewers: chosen by extension afresh for each file, run one after the
// other with the file's path, passed over for a file that is not there;
// the status field shows the file meanwhile and is cleared at the end, and
// writes after the screen has gone do nothing.
#include "ops/programs/file_viewer.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <thread>

#include "app/screen/status_field_owner.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::ops {
namespace {

TEST(FileViewer, TheExtensionChoosesTheViewerAndAnyOtherGetsTxt) {
    AppConfig config;
    config.GIF = "gif-viewer";
    config.JPG = "jpg-viewer";
    config.TXT = "text-viewer";
    EXPECT_EQ(viewerFor(config, "A.GIF"), "gif-viewer");
    EXPECT_EQ(viewerFor(config, "b.jpg        "), "jpg-viewer");
    EXPECT_EQ(viewerFor(config, "B.DOC"), "text-viewer");
    EXPECT_EQ(viewerFor(config, "NOEXT"), "text-viewer");
    EXPECT_EQ(viewerFor(config, "C.BMP"), "");  // configured empty: nothing runs
}

TEST(FileViewer, EachFileThatIsThereIsShownWithItsViewerInTurn) {
    testing::TempTree tree;
    const std::string log = tree.path("viewed.log");
    // Each viewer writes its kind and what it was given, and what the
    // status field showed meanwhile.
    platform::MemoryScreen screen(80, 25);
    ui::WindowLayer layer(screen);
    layer.initWindows(4);
    const ui::TextWindow bar = layer.createWindow(0, 0, 79, 0, ui::kNoBorder, 0x70, 0x70);
    layer.openWindow(bar);
    AppConfig config;
    for (auto [field, kind] : {std::pair{&config.GIF, "gif"}, std::pair{&config.TXT, "txt"}}) {
        *field = tree.write(std::string(kind) + ".sh",
                            "#!/bin/sh\necho " + std::string(kind) + " \"$@\" >> " + log + "\n");
        ::chmod(field->c_str(), 0755);
    }
    tree.write("files/A.GIF", "gif");
    tree.write("files/B.DOC", "doc");
    ViewJob job{{"A.GIF        ", "MISSING.GIF  ", "B.DOC        "}, tree.path("files")};
    MenuBarStatus sink(layer, bar);
    auto status = std::make_shared<StatusField>(sink);
    viewFiles(config, status, job);
    EXPECT_EQ(tree.read("viewed.log"),
              "gif " + tree.path("files/A.GIF") + "\ntxt " + tree.path("files/B.DOC") + "\n");
    // The field as the last viewer left it: cleared and painted.
    layer.present();
    EXPECT_EQ(screen.rowText(0, 60, 20), std::string(20, ' '));
    EXPECT_EQ(screen.attrAt(60, 0), 0x77);
    EXPECT_EQ(screen.attrAt(79, 0), 0x77);
    // Detached, as when the screen goes: writes change nothing.
    status->detach();
    status->write(60, "Viewing:");
    layer.present();
    EXPECT_EQ(screen.rowText(0, 60, 8), std::string(8, ' '));
}

TEST(FileViewer, TheStatusFieldNamesTheFileWhileItsViewerRuns) {
    testing::TempTree tree;
    platform::MemoryScreen screen(80, 25);
    ui::WindowLayer layer(screen);
    layer.initWindows(4);
    const ui::TextWindow bar = layer.createWindow(0, 0, 79, 0, ui::kNoBorder, 0x70, 0x70);
    layer.openWindow(bar);
    AppConfig config;
    // The viewer waits until the test has looked: it ends when its file goes.
    const std::string flag = tree.write("running", "");
    config.TXT =
        tree.write("wait.sh", "#!/bin/sh\nwhile [ -e " + flag + " ]; do sleep 0.01; done\n");
    ::chmod(config.TXT.c_str(), 0755);
    tree.write("files/NOTES.TXT", "notes");
    MenuBarStatus sink(layer, bar);
    auto status = std::make_shared<StatusField>(sink);
    std::thread viewer([&] { viewFiles(config, status, {{"NOTES.TXT"}, tree.path("files")}); });
    std::string shown;
    while (shown.find("NOTES.TXT") == std::string::npos) {
        std::this_thread::yield();
        ScreenLockGuard held(layer.screenLock());
        layer.present();
        shown = screen.rowText(0, 60, 20);
    }
    EXPECT_EQ(shown, "Viewing:NOTES.TXT   ");
    std::remove(flag.c_str());
    viewer.join();
}

}  // namespace
}  // namespace quorbel::ops
