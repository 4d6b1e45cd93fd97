// Save or abandon before a changed list is replaced: nothing asked for an
// unchanged list, Y saves, Esc stays with the changes still counted, any
// other key abandons after saying what that means.
#include "app/save_or_abandon.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "filelist/files_bbs_reader.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/memory_app.hpp"
#include "support/recording_messages.hpp"
#include "support/recording_sleeper.hpp"
#include "support/temp_tree.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

struct SaveRun {
    SaveRun() {
        const testing::MemoryApp memory = testing::useMemoryScreen(app, 10);
        screen = memory.screen;
        AreaRecord area;
        area.areaName = "ZIPS";
        area.areaTitle = "Compressed uploads";
        area.downloadDir = tree.makeDirectory("zips");
        app.areas = {area};
        tree.write("zips/files.bbs", "A.ZIP old\r\n");
        filelist::readFileList(pane.list, 0, false, app.areas, app.config, *app.messages);
        pane.list.entries[0].description = "new";
        pane.list.changed = true;
        screen->onRead([this](const platform::MemoryScreen& s) {
            std::string box;  // the box's title row and its four rows
            for (int row = 10; row <= 14; ++row) {
                box += s.rowText(row, 10, 61) + "|";
            }
            shown.push_back(box);
        });
    }

    std::string onDisk() const { return tree.read("zips/files.bbs"); }

    testing::TempTree tree;
    std::ostringstream out;
    std::ostringstream err;
    testing::RecordingSleeper sleeper;
    App app{AppStreams{out, err, sleeper}};
    platform::MemoryScreen* screen = nullptr;
    filelist::FilePane pane;
    std::vector<std::string> shown;
};

TEST(SaveOrAbandon, AnUnchangedListAsksNothing) {
    SaveRun run;
    run.pane.list.changed = false;
    EXPECT_TRUE(saveOrAbandon(run.app, run.pane, false));
    EXPECT_TRUE(run.shown.empty());
}

TEST(SaveOrAbandon, YesSavesTheList) {
    for (const int key : {'y', 'Y'}) {
        SaveRun run;
        run.screen->pushKeys({key});
        EXPECT_TRUE(saveOrAbandon(run.app, run.pane, false));
        EXPECT_EQ(run.onDisk(), "A.ZIP         new\r\n");
        EXPECT_FALSE(run.pane.list.changed);
        ASSERT_EQ(run.shown.size(), 1u);
        EXPECT_NE(run.shown[0].find("This file list has not been saved."), std::string::npos);
    }
}

TEST(SaveOrAbandon, EscStaysAndTheChangesStillCount) {
    SaveRun run;
    run.screen->pushKeys({ui::keys::kEsc});
    EXPECT_FALSE(saveOrAbandon(run.app, run.pane, false));
    EXPECT_EQ(run.onDisk(), "A.ZIP old\r\n");
    EXPECT_TRUE(run.pane.list.changed) << "asked again before the list is replaced or at exit";
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_NE(run.shown[0].find("Press <esc> to abort"), std::string::npos) << run.shown[0];
    run.screen->pushKeys({'y'});
    EXPECT_TRUE(saveOrAbandon(run.app, run.pane, true));
    EXPECT_EQ(run.onDisk(), "A.ZIP         new\r\n") << "the changes were not lost";
}

TEST(SaveOrAbandon, AtTheEndEscGoesOnWithoutSaving) {
    SaveRun run;
    run.screen->pushKeys({ui::keys::kEsc});
    EXPECT_FALSE(saveOrAbandon(run.app, run.pane, true));
    EXPECT_FALSE(run.pane.list.changed) << "the end goes on";
    EXPECT_EQ(run.onDisk(), "A.ZIP old\r\n");
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].find("Press <esc> to abort"), std::string::npos)
        << "no way back is offered at the end";
}

TEST(SaveOrAbandon, AnyOtherKeyAbandonsAfterSayingWhatThatMeans) {
    for (const std::vector<int>& keys :
         {std::vector<int>{'n', ' '}, std::vector<int>{ui::keys::kEnter, 'x'},
          std::vector<int>{0, ui::keys::kDown, 'x'}}) {
        SaveRun run;
        for (int code : keys) {
            run.screen->pushKeys({code});
        }
        EXPECT_TRUE(saveOrAbandon(run.app, run.pane, false));
        EXPECT_EQ(run.onDisk(), "A.ZIP old\r\n");
        EXPECT_FALSE(run.pane.list.changed);
        ASSERT_EQ(run.shown.size(), 2u) << "the second message waits for a key";
        EXPECT_NE(run.shown[1].find("Any changes made have been lost."), std::string::npos)
            << run.shown[1];
        EXPECT_EQ(run.screen->keysLeft(), 0u);
    }
}

}  // namespace
}  // namespace quorbel
