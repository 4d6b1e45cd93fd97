// files.bbs: any bytes are read without a crash, and what is saved reads
// back to the same list: reading, saving and reading again gives the same
// entries and the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "filelist/directory_merge.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "fuzz_check.hpp"

namespace {

// The area's download directory: empty, so that wildcard lines stay lines.
quorbel::AreaRecord emptyArea() {
    quorbel::AreaRecord area;
    area.downloadDir = (std::filesystem::temp_directory_path() / "qrbl-fuzz-empty").string();
    std::filesystem::create_directories(area.downloadDir);
    return area;
}

quorbel::filelist::FileList parse(std::string_view text, const quorbel::AreaRecord& area,
                                  const quorbel::AppConfig& config) {
    quorbel::filelist::FileList list;
    quorbel::filelist::DirectoryListing listing;
    quorbel::filelist::parseFilesBbs(text, list, area, config, listing);
    return list;
}

bool sameEntries(const quorbel::filelist::FileList& a, const quorbel::filelist::FileList& b) {
    if (a.entries.size() != b.entries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const auto& x = a.entries[i];
        const auto& y = b.entries[i];
        if (x.name != y.name || x.description != y.description || x.status != y.status) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const quorbel::AreaRecord area = emptyArea();
    quorbel::AppConfig config;
    config.ExtendedDesc = size > 0 && (data[0] & 1) ? '+' : 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto first = parse(text, area, config);
    const std::string saved = quorbel::filelist::fileListText(first);
    const auto second = parse(saved, area, config);
    quorbel::fuzz::check(sameEntries(first, second), "a saved list reads back to the same entries");
    quorbel::fuzz::check(quorbel::filelist::fileListText(second) == saved,
                         "saving a list read back gives the same bytes");
    return 0;
}
