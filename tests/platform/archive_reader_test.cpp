// The in-process reader on archives made by the real tools (zip, 7zz, GNU
// tar with each compressor, jlha, gcab, xorriso, arj, arc), misnamed ones,
// damaged ones, and hostile ones built entry by entry: nothing is written
// outside the directory an extraction is given, and every read is capped.
#include "platform/archives/archive_reader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/archivers.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::platform {
namespace {

namespace fs = std::filesystem;

// The two lines are 15 and 17 bytes, which gives the 32 the listings expect.
constexpr std::string_view kDiz = "Chess program\r\nfor two players\r\n";

// Bytes that no compressor shrinks, so that the middle of any archive of
// them lies in a member's data.
std::string noiseBytes(std::size_t size) {
    // Each byte is the top eight bits of a 32-bit state, moved on by a multiply-and-add that
    // wraps. The fixed seed gives every run the same bytes.
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

struct Made {
    const char* name;
    ArchiveFormat format;
    bool checksummed;  // a flipped byte in a member is found
};

class ArchiveReaderTest : public ::testing::Test {
  protected:
    // 96 * 1024 gives the 98304 bytes that each listing must show for DATA.BIN.
    void SetUp() override {
        tree.write("work/FILE_ID.DIZ", kDiz);
        tree.write("work/DATA.BIN", noiseBytes(96 * 1024));
        tree.makeDirectory("files");
    }

    // Makes the archive of FILE_ID.DIZ and DATA.BIN; its path.
    std::string make(const std::string& name) {
        const std::string archive = tree.path("files/" + name);
        EXPECT_TRUE(testing::makeArchive(tree.path("work"), archive, {"FILE_ID.DIZ", "DATA.BIN"}))
            << name;
        return archive;
    }

    // Every path below the tree's root but below `except`, with its size.
    std::set<std::string> treeListing(const std::string& except) const {
        std::set<std::string> listing;
        for (auto it = fs::recursive_directory_iterator(tree.root());
             it != fs::recursive_directory_iterator(); ++it) {
            const std::string path = it->path().string();
            if (path.rfind(except, 0) == 0) {
                continue;
            }
            const auto size = it->is_regular_file() ? fs::file_size(it->path()) : 0;
            listing.insert(path + " " + std::to_string(size));
        }
        return listing;
    }

    testing::TempTree tree;
};

const Made kMade[] = {
    {"GAME.ZIP", ArchiveFormat::kZip, true},
    {"GAME.7Z", ArchiveFormat::kSevenZip, true},
    {"GAME.TAR.GZ", ArchiveFormat::kTar, true},
    {"GAME.TGZ", ArchiveFormat::kTar, true},
    {"GAME.TAR.BZ2", ArchiveFormat::kTar, true},
    {"GAME.TXZ", ArchiveFormat::kTar, true},
    {"GAME.TAR.ZST", ArchiveFormat::kTar, true},
    {"GAME.TAR", ArchiveFormat::kTar, false},
    {"GAME.LZH", ArchiveFormat::kLha, true},
    {"GAME.CAB", ArchiveFormat::kCab, true},
    {"GAME.ISO", ArchiveFormat::kIso, false},
    // Stored RAR 4 (no free creator compresses): the library does not check
    // a stored member's CRC.
    {"GAME.RAR", ArchiveFormat::kRar, false},
};

// Lower-case candidate names still find FILE_ID.DIZ, so the member name is matched in any case.
// Each kind must be listed with both members dated, give its description and pass a check.
TEST_F(ArchiveReaderTest, EachKindIsKnownListedAndGivesItsDescription) {
    for (const Made& made : kMade) {
        const std::string archive = make(made.name);
        EXPECT_EQ(probeArchive(archive), made.format) << made.name;
        EXPECT_TRUE(readInProcess(made.format)) << made.name;
        const ArchiveListing listing = listArchive(archive, 400);
        EXPECT_FALSE(listing.error.failed()) << made.name << ": " << listing.error.detail;
        std::set<std::string> names;
        for (const ArchiveMember& member : listing.members) {
            if (member.regular) {
                names.insert(member.name + " " + std::to_string(member.size));
                EXPECT_TRUE(member.dated) << made.name;
            }
        }
        EXPECT_EQ(names, (std::set<std::string>{"DATA.BIN 98304", "FILE_ID.DIZ 32"})) << made.name;
        const MemberRead read = readTopLevelMember(archive, {"file_id.diz", "desc.sdi"}, 65536);
        EXPECT_TRUE(read.found) << made.name;
        EXPECT_EQ(read.bytes, kDiz) << made.name;
        EXPECT_FALSE(checkArchive(archive).error.failed()) << made.name;
    }
}

TEST_F(ArchiveReaderTest, ArjAndArcAreKnownByTheirSignaturesForTheirTemplates) {
    EXPECT_EQ(probeArchive(make("GAME.ARJ")), ArchiveFormat::kArj);
    EXPECT_EQ(probeArchive(make("GAME.ARC")), ArchiveFormat::kArc);
    EXPECT_FALSE(readInProcess(ArchiveFormat::kArj));
    EXPECT_FALSE(readInProcess(ArchiveFormat::kArc));
}

// The format follows the bytes, not the extension. A text file, an empty file, a missing path and
// a directory all give kNone. FAKE.ARJ is read as the zip it is.
TEST_F(ArchiveReaderTest, AMisnamedArchiveIsWhatItsBytesSayAndATextIsNone) {
    fs::rename(make("REAL.ZIP"), tree.path("files/FAKE.ARJ"));
    fs::rename(make("REAL.7Z"), tree.path("files/FAKE.ZIP"));
    fs::rename(make("REAL.ARJ"), tree.path("files/FAKE.LZH"));
    tree.write("files/README.ZIP", "just some text, no archive at all\n");
    tree.write("files/EMPTY.ZIP", "");
    EXPECT_EQ(probeArchive(tree.path("files/FAKE.ARJ")), ArchiveFormat::kZip);
    EXPECT_EQ(probeArchive(tree.path("files/FAKE.ZIP")), ArchiveFormat::kSevenZip);
    EXPECT_EQ(probeArchive(tree.path("files/FAKE.LZH")), ArchiveFormat::kArj);
    EXPECT_EQ(probeArchive(tree.path("files/README.ZIP")), ArchiveFormat::kNone);
    EXPECT_EQ(probeArchive(tree.path("files/EMPTY.ZIP")), ArchiveFormat::kNone);
    EXPECT_EQ(probeArchive(tree.path("files/MISSING.ZIP")), ArchiveFormat::kNone);
    EXPECT_EQ(probeArchive(tree.path("files")), ArchiveFormat::kNone);
    EXPECT_EQ(readTopLevelMember(tree.path("files/FAKE.ARJ"), {"FILE_ID.DIZ"}, 100).bytes, kDiz);
    EXPECT_EQ(readTopLevelMember(tree.path("files/README.ZIP"), {"FILE_ID.DIZ"}, 100).error.problem,
              ArchiveProblem::kNotReadable);
}

// A flipped bit in the middle falls in DATA.BIN's incompressible data, and only formats that
// checksum their members must catch it. Cutting the archive to a third must fail for every format.
TEST_F(ArchiveReaderTest, AFlippedByteOrATruncationIsDamage) {
    for (const Made& made : kMade) {
        const std::string archive = make(made.name);
        std::string bytes = tree.read("files/" + std::string(made.name));
        const std::string whole = bytes;
        if (made.checksummed) {
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
            tree.write("files/" + std::string(made.name), bytes);
            const ArchiveCheck check = checkArchive(archive);
            EXPECT_TRUE(check.error.failed()) << made.name << ": a flipped byte passed";
            EXPECT_FALSE(check.error.detail.empty()) << made.name;
        }
        tree.write("files/" + std::string(made.name), whole.substr(0, whole.size() / 3));
        EXPECT_TRUE(checkArchive(archive).error.failed()) << made.name << ": truncated";
    }
}

// sub/FILE_ID.DIZ is not at the top, and File_Id.Diz matches in any case. The order of the
// candidates decides which one is read, not the order in the archive. With a cap of 4, only "from"
// is read, and the read is marked cut.
TEST_F(ArchiveReaderTest, DescriptionRulesTopLevelRegularAnyCaseFileIdFirstAndCapped) {
    tree.write("rules/sub/FILE_ID.DIZ", "not at the top\n");
    tree.write("rules/desc.sdi", "from desc.sdi\n");
    tree.write("rules/File_Id.Diz", "mixed case\n");
    // DESC.SDI stands first in the archive: FILE_ID.DIZ wins all the same.
    const std::string archive = tree.path("files/RULES.ZIP");
    ASSERT_TRUE(testing::makeArchive(tree.path("rules"), archive,
                                     {"sub/FILE_ID.DIZ", "desc.sdi", "File_Id.Diz"}));
    MemberRead read = readTopLevelMember(archive, {"FILE_ID.DIZ", "DESC.SDI"}, 100);
    EXPECT_EQ(read.bytes, "mixed case\n");
    read = readTopLevelMember(archive, {"DESC.SDI"}, 4);
    EXPECT_EQ(read.bytes, "from");
    EXPECT_TRUE(read.cut);
    // A link named FILE_ID.DIZ is no description.
    fs::create_symlink("/etc/passwd", tree.path("rules/FILE_ID.DIZ"));
    const std::string linked = tree.path("files/LINK.ZIP");
    ASSERT_TRUE(testing::makeArchive(tree.path("rules"), linked, {"FILE_ID.DIZ"}));
    EXPECT_FALSE(readTopLevelMember(linked, {"FILE_ID.DIZ"}, 100).found);
}

// 32u << 20 is 33554432 blanks, which packs small. The description read stops at 65536 bytes, and
// the extraction stops at 1u << 20, which is 1048576, with kOverLimit. The partial file may reach
// that limit but never pass it.
TEST_F(ArchiveReaderTest, ABombIsCutAtTheLimitForADescriptionAndAnExtraction) {
    tree.write("bomb/FILE_ID.DIZ", std::string(32u << 20, ' '));
    const std::string archive = tree.path("files/BOMB.ZIP");
    ASSERT_TRUE(testing::makeArchive(tree.path("bomb"), archive, {"FILE_ID.DIZ"}));
    const MemberRead read = readTopLevelMember(archive, {"FILE_ID.DIZ"}, 65536);
    EXPECT_EQ(read.bytes.size(), 65536u);
    EXPECT_TRUE(read.cut);
    const std::string into = tree.makeDirectory("into");
    const ExtractionReport report = extractSafely(archive, into, 1u << 20);
    EXPECT_EQ(report.error.problem, ArchiveProblem::kOverLimit);
    EXPECT_LE(fs::file_size(tree.path("into/FILE_ID.DIZ")), 1u << 20);
}

TEST_F(ArchiveReaderTest, HostileNamesLinksAndDevicesStayInsideTheDirectory) {
    tree.write("outside/victim.txt", "original\n");
    const std::string archive = tree.path("files/HOSTILE.TAR");
    // tarfile writes entries as given, so names and link types that zip would not store can go in.
    const std::string script =
        "import tarfile, io, sys\n"
        "t = tarfile.open(sys.argv[1], 'w')\n"
        "def add(name, data=b'x', kind=tarfile.REGTYPE, link=''):\n"
        "    info = tarfile.TarInfo(name)\n"
        "    info.type = kind\n"
        "    info.linkname = link\n"
        "    info.size = len(data) if kind == tarfile.REGTYPE else 0\n"
        "    t.addfile(info, io.BytesIO(data) if kind == tarfile.REGTYPE else None)\n"
        "add('../escaped.txt')\n"
        "add(sys.argv[2])\n"
        "add('dir-link', kind=tarfile.SYMTYPE, link=sys.argv[3])\n"
        "add('dir-link/planted.txt')\n"
        "add('hard', kind=tarfile.LNKTYPE, link=sys.argv[2])\n"
        "add('device', kind=tarfile.CHRTYPE)\n"
        "add('fifo', kind=tarfile.FIFOTYPE)\n"
        "add('bell\\x07\\x1b[2J.txt')\n"
        "t.close()\n";
    ASSERT_TRUE(testing::runIn(
        tree.root(),
        {"python3", "-c", script, archive, tree.path("outside/victim.txt"), tree.path("outside")}));
    const std::string into = tree.makeDirectory("into");
    const std::set<std::string> before = treeListing(into);
    const ExtractionReport report = extractSafely(archive, into, 1u << 20);
    EXPECT_FALSE(report.error.failed()) << report.error.detail << " " << report.error.member;
    EXPECT_EQ(before, treeListing(into)) << "something outside changed";
    EXPECT_EQ(tree.read("outside/victim.txt"), "original\n");
    EXPECT_EQ(report.skipped, 4u);  // the symbolic and hard link, the device, the FIFO
    // Three names are renamed: "../escaped.txt" loses its "..", the absolute path is made
    // relative, and each control character in the bell name becomes '_'.
    EXPECT_EQ(report.renamed, 3u);
    EXPECT_TRUE(fs::exists(tree.path("into/escaped.txt")));
    // dir-link was skipped as a link, so planted.txt made it a real directory inside.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(tree.path("into/dir-link"))));
    EXPECT_TRUE(fs::exists(tree.path("into/bell__[2J.txt")));
    for (auto it = fs::recursive_directory_iterator(into); it != fs::recursive_directory_iterator();
         ++it) {
        EXPECT_TRUE(it->is_regular_file() || it->is_directory()) << it->path();
        EXPECT_FALSE(it->is_symlink()) << it->path();
    }
}

// Each operation must report kEncrypted instead of asking for a password.
TEST_F(ArchiveReaderTest, EncryptedMembersAreReportedNeverAskedFor) {
    const std::string zipped = tree.path("files/SECRET.ZIP");
    ASSERT_TRUE(testing::runIn(tree.path("work"),
                               {"zip", "-q", "-P", "secret", zipped, "FILE_ID.DIZ", "DATA.BIN"}));
    const std::string sevened = tree.path("files/SECRET.7Z");
    ASSERT_TRUE(testing::runIn(tree.path("work"), {"7zz", "a", "-bd", "-bso0", "-psecret", sevened,
                                                   "FILE_ID.DIZ", "DATA.BIN"}));
    for (const std::string& archive : {zipped, sevened}) {
        EXPECT_EQ(checkArchive(archive).error.problem, ArchiveProblem::kEncrypted) << archive;
        EXPECT_EQ(readTopLevelMember(archive, {"FILE_ID.DIZ"}, 100).error.problem,
                  ArchiveProblem::kEncrypted)
            << archive;
        // The two archive paths differ in length, which keeps the two target directories apart.
        const std::string into = tree.makeDirectory("into" + std::to_string(archive.size()));
        EXPECT_EQ(extractSafely(archive, into, 0).error.problem, ArchiveProblem::kEncrypted)
            << archive;
    }
}

// Leading "./" and "..", a leading '/' and inner ".." parts are dropped. A backslash counts as a
// separator, a tab becomes '_' and a trailing slash goes. ".." alone leaves nothing.
TEST(SafeMemberPath, NamesAreMadeRelativeAndPlain) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b.txt", "a/b.txt"},
        {"./a", "a"},
        {"../../x", "x"},
        {"/etc/passwd", "etc/passwd"},
        {"a/../b", "a/b"},
        {"a\\..\\b", "a/b"},
        {"..", ""},
        {"tab\there", "tab_here"},
        {"dir/", "dir"},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(safeMemberPath(name), safe) << name;
    }
}

}  // namespace
}  // namespace quorbel::platform
