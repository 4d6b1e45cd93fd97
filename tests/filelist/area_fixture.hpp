// One file area in a real temporary directory, with the settings, messages
// and list a filelist test works on.
#pragma once

#include <string>
#include <string_view>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "filelist/file_list.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::testing {

// Builds a temporary tree holding a files directory and one area, UPLOADS, whose download
// directory points there. The list file is files/files.bbs in that directory.
struct AreaFixture {
    AreaFixture() {
        tree.makeDirectory("files");
        AreaRecord area;
        area.areaName = "UPLOADS";
        area.areaTitle = "New uploads";
        area.downloadDir = tree.path("files");
        areas.push_back(area);
    }

    std::string writeList(std::string_view bytes) const {
        return tree.write("files/files.bbs", bytes);
    }
    std::string listBytes() const { return tree.read("files/files.bbs"); }

    std::int32_t read(bool withFileInfo = true) {
        // read and save hand the same list, areas, config and messages to the filelist reader and
        // writer, so a test can change config or the list between calls.
        return filelist::readFileList(list, 0, withFileInfo, areas, config, messages);
    }
    filelist::ListSaved save() { return filelist::saveFileList(list, areas, config, messages); }

    TempTree tree;
    AreaTable areas;
    AppConfig config;
    RecordingMessages messages;
    filelist::FileList list;
};

}  // namespace quorbel::testing
