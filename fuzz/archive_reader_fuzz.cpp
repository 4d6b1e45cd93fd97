// Archives from uploads: any bytes, read as an archive in the process, give
// no crash; a description read stays within its cap; and an extraction
// writes only plain files and directories below its own directory, never
// more than its cap. The bytes are written to a file of a private tree
// (the reader opens files by path), made once per run.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.hpp"
#include "platform/archives/archive_reader.hpp"
#include "platform/files/temp_files.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDescriptionCap = 64 * 1024;
constexpr std::uint64_t kExtractionCap = 1u << 20;

class PrivateTree {
  public:
    PrivateTree()
        : root_(quorbel::platform::makeTemporaryDirectory(fs::temp_directory_path().string())) {
        quorbel::fuzz::check(!root_.empty(), "a private tree can be made");
    }
    ~PrivateTree() { quorbel::platform::removeTree(root_); }
    PrivateTree(const PrivateTree&) = delete;
    PrivateTree& operator=(const PrivateTree&) = delete;

    std::string path(const char* name) const { return root_ + "/" + name; }

    // Only the input and the extraction's directory stand at the top.
    void checkNothingElse() const {
        for (const auto& entry : fs::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            quorbel::fuzz::check(name == "input" || name == "out",
                                 "nothing is written beside the extraction's directory");
        }
    }

  private:
    std::string root_;
};

void checkExtraction(const std::string& directory) {
    std::uint64_t bytes = 0;
    for (auto it = fs::recursive_directory_iterator(directory);
         it != fs::recursive_directory_iterator(); ++it) {
        quorbel::fuzz::check(!it->is_symlink(), "no link is made");
        quorbel::fuzz::check(it->is_regular_file() || it->is_directory(),
                             "only files and directories are made");
        if (it->is_regular_file()) {
            bytes += it->file_size();
        }
    }
    quorbel::fuzz::check(bytes <= kExtractionCap, "an extraction keeps to its cap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PrivateTree tree;
    const std::string input = tree.path("input");
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    quorbel::platform::probeArchive(input);
    const auto listing = quorbel::platform::listArchive(input, 400);
    quorbel::fuzz::check(listing.members.size() <= 400, "at most the members asked for");
    const auto read =
        quorbel::platform::readTopLevelMember(input, {"FILE_ID.DIZ", "DESC.SDI"}, kDescriptionCap);
    quorbel::fuzz::check(read.bytes.size() <= kDescriptionCap, "a description keeps to its cap");
    quorbel::platform::checkArchive(input);
    const std::string out = tree.path("out");
    fs::create_directory(out);
    quorbel::platform::extractSafely(input, out, kExtractionCap);
    checkExtraction(out);
    tree.checkNothingElse();
    quorbel::platform::removeTree(out);
    return 0;
}
