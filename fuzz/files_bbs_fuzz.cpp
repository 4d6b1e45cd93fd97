// files.bbs: any bytes are read without a crash, and what is saved reads
// back to the same list: reading, saving and reading again gives the same
// entries and the same bytes. Reading and saving never converts a line:
// the bytes above 127 (code page 437 or UTF-8, each line as it is) come
// back as they were, in their order. A listing's lean reading gives the same
// entries as a pane's. Wildcard lines look in a private tree.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/listed_area.hpp"
#include "fuzz_check.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/temp_files.hpp"

namespace {

// A tree of our own under the temporary directory, made once per run and
// never changed while it runs: the download directory, a directory below it,
// and the directory every drive letter is mapped to, each with a few files
// so that wildcard lines become groups. Nothing else touches it, so a fault
// found with it replays.
class PrivateTree {
  public:
    PrivateTree()
        : root_(quorbel::platform::makeTemporaryDirectory(
              std::filesystem::temp_directory_path().string())) {
        quorbel::fuzz::check(!root_.empty(), "a private tree can be made");
        for (const char* file :
             {"files/FOO.ZIP", "files/foo", "files/Read.Me", "files/b.txt", "files/SUB/X.GIF",
              "files/SUB/y.gif", "drive/FILES/ONE.ZIP", "drive/FILES/two.lzh", "drive/TOP.ARJ"}) {
            const std::filesystem::path path = std::filesystem::path(root_) / file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << file;
        }
        area_.downloadDir = root_ + "/files";
        for (char drive = 'A'; drive <= 'Z'; ++drive) {
            drives_.push_back({drive, root_ + "/drive"});
        }
    }
    ~PrivateTree() { quorbel::platform::removeTree(root_); }
    PrivateTree(const PrivateTree&) = delete;
    PrivateTree& operator=(const PrivateTree&) = delete;

    const quorbel::AreaRecord& area() const { return area_; }
    const quorbel::platform::DriveMap& drives() const { return drives_; }

  private:
    std::string root_;
    quorbel::AreaRecord area_;
    quorbel::platform::DriveMap drives_;
};

// Whether a line could make the reader look for files outside the private
// tree: a wildcard with a path from the root (`/*`, `\FILES\*`) or one that
// climbs (`..\*`). Drive letters are mapped into the tree. Judged on the
// whole line, more widely than the reader's own test, so nothing slips by.
bool reachesOutside(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (line.find_first_of("*?") != std::string_view::npos &&
            ((line.front() == '/' || line.front() == '\\') ||
             line.find("..") != std::string_view::npos)) {
            return true;
        }
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return false;
}

quorbel::filelist::FileList parse(std::string_view text, const quorbel::AreaRecord& area,
                                  const quorbel::AppConfig& config) {
    quorbel::filelist::FileList list;
    quorbel::filelist::DirectoryListing listing;
    quorbel::filelist::parseFilesBbs(text, list, area, config, listing);
    return list;
}

// The bytes above 127 of a text, in order: what no reading or saving may
// change, whichever encoding each line is in.
std::string highBytes(std::string_view text) {
    std::string high;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0x80) != 0) {
            high += c;
        }
    }
    return high;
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

// The lean records of a listing against the list a pane reads, with the
// directory merged into both.
bool sameAsListed(const std::string_view text, const quorbel::AreaRecord& area,
                  const quorbel::AppConfig& config) {
    namespace fl = quorbel::filelist;
    fl::FileList list;
    fl::DirectoryListing listing;
    fl::parseFilesBbs(text, list, area, config, listing);
    fl::mergeDirectory(list, area, config, listing);
    fl::ListedArea listed;
    fl::listAreaText(listed, std::string(text), area, config);
    if (listed.entries.size() != list.entries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const fl::FileEntry& entry = list.entries[i];
        const fl::ListedEntry& record = listed.entries[i];
        if (record.comment != entry.isComment() || record.description != entry.description.view() ||
            (!record.comment &&
             fl::fileNameOf(fl::fillName(record.name)) != fl::fileNameOf(entry.name)) ||
            fl::listedDateText(record, config.American_date) != entry.dateText.view() ||
            fl::listedSizeText(record) != entry.sizeText.view()) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PrivateTree tree;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (reachesOutside(text)) {
        return -1;  // the world outside the tree changes: not a repeatable input
    }
    quorbel::AppConfig config;
    config.ExtendedDesc = size > 0 && (data[0] & 1) ? '+' : 0;
    config.DriveMap = tree.drives();

    const auto first = parse(text, tree.area(), config);
    const std::string saved = quorbel::filelist::fileListText(first);
    const auto second = parse(saved, tree.area(), config);
    quorbel::fuzz::check(sameEntries(first, second), "a saved list reads back to the same entries");
    // An absolute name is written normalised: a segment that `..` climbs
    // out of is gone, whatever bytes it held. Every other byte stays.
    if (text.find("..") == std::string_view::npos) {
        quorbel::fuzz::check(highBytes(saved) == highBytes(text),
                             "saving keeps every byte above 127 as it was read");
    }
    quorbel::fuzz::check(quorbel::filelist::fileListText(second) == saved,
                         "saving a list read back gives the same bytes");
    quorbel::fuzz::check(sameAsListed(text, tree.area(), config),
                         "a listing reads every entry as a pane does");
    return 0;
}
