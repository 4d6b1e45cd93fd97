// Descriptions from real archives made by the real archivers, and archives
// (and archivers) that try to make the import read, change or leave behind
// what they should not: a FILE_ID.DIZ that is a link, a directory, a FIFO or
// far too large, an archiver that never ends.
#include "ops/archives/description_import.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.hpp"
#include "support/archivers.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::ops {
namespace {

using testing::makeArchive;

// Sets up the real archivers, a temporary directory inside the tree, a default description and an
// empty "files" directory for the archives.
struct ImportRun {
    ImportRun() {
        testing::useRealArchivers(config);
        config.TempDir = tree.makeDirectory("tmp");
        config.DefDescription = "No description available";
        tree.makeDirectory("files");
    }

    // The archive's description with the default asked for; the result in
    // `found`.
    std::string import(const std::string& archive, bool useDefault = true) {
        // The description starts as "kept", so a result of "kept" shows that the import left it
        // untouched. `found` holds what importDescription returned.
        std::string description = "kept";
        found = importDescription(config, messages, tree.path("files/" + archive), description,
                                  useDefault, true);
        return description;
    }

    // Checked after imports: an import must leave nothing behind in the temporary directory.
    bool temporaryDirectoryEmpty() const {
        return platform::listEveryEntry(config.TempDir).empty();
    }

    // Writes an executable script for the archiver's place.
    std::string script(const std::string& name, const std::string& body) {
        const std::string path = tree.write(name, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }

    testing::TempTree tree;
    AppConfig config;
    testing::RecordingMessages messages;
    std::optional<Imported> found;
};

// The same FILE_ID.DIZ is packed by each archiver in turn. Its CRLF lines are joined with a space
// for each line end, giving "Chess program for two players ".
TEST(DescriptionImport, EachArchiveTypeGivesItsFileIdDiz) {
    ImportRun run;
    run.tree.write("files/FILE_ID.DIZ", "Chess program\r\nfor two players\r\n");
    for (const char* archive : {"CHESS.ZIP", "CHESS.ARJ", "CHESS.ARC", "CHESS.LZH"}) {
        ASSERT_TRUE(makeArchive(run.tree.path("files"), archive, {"FILE_ID.DIZ"})) << archive;
        EXPECT_EQ(run.import(archive), "Chess program for two players ") << archive;
        EXPECT_EQ(run.found, Imported::kYes) << archive;
        EXPECT_TRUE(run.temporaryDirectoryEmpty()) << archive;
    }
    EXPECT_TRUE(run.messages.messages.empty());
}

TEST(DescriptionImport, DescSdiAloneIsRead) {
    ImportRun run;
    run.tree.write("files/DESC.SDI", "From DESC.SDI\n");
    ASSERT_TRUE(makeArchive(run.tree.path("files"), "SDI.ZIP", {"DESC.SDI"}));
    EXPECT_EQ(run.import("SDI.ZIP"), "From DESC.SDI ");
    EXPECT_EQ(run.found, Imported::kYes);
}

// With no description file, the default text replaces the description only when useDefault is
// true, and `found` is kNo either way. A file that is not an archive and a missing archive also
// leave "kept".
TEST(DescriptionImport, WithoutADescriptionFileTheDefaultComesOnlyWhenAsked) {
    ImportRun run;
    run.tree.write("files/README.TXT", "no description here\n");
    ASSERT_TRUE(makeArchive(run.tree.path("files"), "PLAIN.ZIP", {"README.TXT"}));
    EXPECT_EQ(run.import("PLAIN.ZIP", true), "No description available");
    EXPECT_EQ(run.found, Imported::kNo);
    EXPECT_EQ(run.import("PLAIN.ZIP", false), "kept");
    EXPECT_EQ(run.found, Imported::kNo);
    // Not an archive, an archive that is not there, a type without archiver.
    EXPECT_EQ(run.import("README.TXT", false), "kept");
    EXPECT_EQ(run.import("MISSING.ZIP", false), "kept");
    // The archiver table is indexed by kind minus one. Clearing ARJ's extract command leaves that
    // type without an archiver, and with useDefault true the default text is still given.
    run.config.archivers[kArj - 1].extract.clear();
    EXPECT_EQ(run.import("ANY.ARJ", true), "No description available");
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
}

// A FILE_ID.DIZ stored as a link or as a directory is not read, so the description stays "kept".
// The secret file must be unchanged at the end.
TEST(DescriptionImport, NotReadUnlessARegularFileAndAtMost64KiB) {
    ImportRun run;
    run.tree.write("secret.txt", "the sysop's secret\n");
    // A zip holding FILE_ID.DIZ as a link to a file outside.
    std::filesystem::create_symlink(run.tree.path("secret.txt"),
                                    run.tree.path("files/FILE_ID.DIZ"));
    ASSERT_TRUE(makeArchive(run.tree.path("files"), "LINK.ZIP", {"FILE_ID.DIZ"}));
    EXPECT_EQ(run.import("LINK.ZIP", false), "kept");
    std::filesystem::remove(run.tree.path("files/FILE_ID.DIZ"));
    // A zip holding a directory of that name.
    run.tree.write("files/FILE_ID.DIZ/inner.txt", "inside\n");
    ASSERT_TRUE(
        makeArchive(run.tree.path("files"), "DIR.ZIP", {"FILE_ID.DIZ", "FILE_ID.DIZ/inner.txt"}));
    EXPECT_EQ(run.import("DIR.ZIP", false), "kept");
    std::filesystem::remove_all(run.tree.path("files/FILE_ID.DIZ"));
    // Ten megabytes of description.
    std::string huge;
    // 10u << 20 is 10 MiB. Lines of 50 bytes (49 'A's and a newline) are added until the text
    // reaches that size.
    while (huge.size() < 10u << 20) {
        huge += std::string(49, 'A') + "\n";
    }
    run.tree.write("files/FILE_ID.DIZ", huge);
    ASSERT_TRUE(makeArchive(run.tree.path("files"), "HUGE.ZIP", {"FILE_ID.DIZ"}));
    run.config.descriptions256 = false;
    // With descriptions256 off, an oversized file is cut to exactly 64 KiB rather than refused,
    // and `found` is still kYes.
    EXPECT_EQ(run.import("HUGE.ZIP", false).size(), 64u * 1024);
    EXPECT_EQ(run.found, Imported::kYes);
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
    EXPECT_EQ(run.tree.read("secret.txt"), "the sysop's secret\n");
}

TEST(DescriptionImport, WhatTheArchiverLeavesIsReadOnlyWhenItIsARegularFile) {
    ImportRun run;
    run.tree.write("secret.txt", "the sysop's secret\n");
    run.tree.write("files/ANY.ZIP", "not really a zip");
    // Each case replaces the zip extract command with a script that leaves something odd in the
    // working directory. The results are matched by index in `expected`. Only the second case has
    // a regular file, DESC.SDI, so only it yields "fine ", while the lowercase link beside it is
    // skipped.
    const std::string cases[] = {
        "ln -s " + run.tree.path("secret.txt") + " FILE_ID.DIZ",
        "ln -s " + run.tree.path("secret.txt") + " file_id.diz; echo fine > DESC.SDI",
        "mkfifo FILE_ID.DIZ",
        "mkdir FILE_ID.DIZ; echo inner > FILE_ID.DIZ/x",
    };
    const std::string expected[] = {"kept", "fine ", "kept", "kept"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        run.config.archivers[kZip - 1].extract = run.script("fake" + std::to_string(i), cases[i]);
        EXPECT_EQ(run.import("ANY.ZIP", false), expected[i]) << cases[i];
        EXPECT_TRUE(run.temporaryDirectoryEmpty()) << cases[i];
    }
    EXPECT_EQ(run.tree.read("secret.txt"), "the sysop's secret\n");
}

TEST(DescriptionImport, AnArchiverThatNeverEndsIsEndedAtTheTimeLimit) {
    ImportRun run;
    run.tree.write("files/ANY.ZIP", "not really a zip");
    // The script writes part of a file and then sleeps 60 s, both in the background and in the
    // foreground. With ProgramTimeout 1, the message reports a stop after 1 s.
    run.config.archivers[kZip - 1].extract =
        run.script("slow", "echo Started > FILE_ID.DIZ; sleep 60 & sleep 60");
    run.config.ProgramTimeout = 1;
    // What it wrote before it was ended may be half a file: it is not taken,
    // the sysop is told, and nothing stays behind.
    EXPECT_EQ(run.import("ANY.ZIP", false), "kept");
    EXPECT_EQ(run.found, Imported::kNo);
    ASSERT_EQ(run.messages.messages.size(), 1u);
    // The first message line names the archive, and the second gives the reason.
    EXPECT_EQ(
        run.messages.messages[0].lines,
        (std::vector<std::string>{run.tree.path("files/ANY.ZIP"),
                                  "The archiver was stopped after 1 s: no description was taken"}));
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
}

TEST(DescriptionImport, AnImportThatCouldNotBeDoneIsAlwaysSaid) {
    struct Case {
        const char* what;
        std::string extract;
        int limit;
        const char* line;
    };
    ImportRun setup;
    // The first case names an archiver that does not exist. In the second, the script writes
    // 4194304 bytes, 4 MiB, while ExtractLimit is 1; the message reports a stop after 1 MiB. In
    // both cases the default description is still given, along with exactly one message.
    const Case cases[] = {
        {"no archiver", "/nonexistent/unzip -o", 4096,
         "The archiver could not be started: no description was taken"},
        {"a bomb of a FILE_ID.DIZ", setup.script("bomb", "head -c 4194304 /dev/zero > FILE_ID.DIZ"),
         1, "The archiver was stopped after writing 1 MiB: no description was taken"},
    };
    for (const Case& c : cases) {
        ImportRun run;
        run.tree.write("files/ANY.ZIP", "any");
        run.config.archivers[kZip - 1].extract = c.extract;
        run.config.ExtractLimit = c.limit;
        EXPECT_EQ(run.import("ANY.ZIP", true), "No description available") << c.what;
        ASSERT_EQ(run.messages.messages.size(), 1u) << c.what;
        EXPECT_EQ(run.messages.messages[0].lines.at(1), c.line) << c.what;
        EXPECT_TRUE(run.temporaryDirectoryEmpty()) << c.what;
    }
    // An archive without a description file is no failure, whatever the
    // archiver's exit code (unzip gives 11).
    ImportRun run;
    run.tree.write("files/OTHER.TXT", "other\n");
    ASSERT_TRUE(makeArchive(run.tree.path("files"), "NONE.ZIP", {"OTHER.TXT"}));
    EXPECT_EQ(run.import("NONE.ZIP", true), "No description available");
    EXPECT_TRUE(run.messages.messages.empty());
}

// The ARJ archiver extracts into a temporary directory, so a TempDir that does not exist makes the
// import fail with a message and give the default.
TEST(DescriptionImport, NoTemporaryDirectoryIsReported) {
    ImportRun run;
    run.tree.write("files/FILE_ID.DIZ", "text\n");
    // An arj archive: its template extracts into a temporary directory.
    ASSERT_TRUE(makeArchive(run.tree.path("files"), "A.ARJ", {"FILE_ID.DIZ"}));
    run.config.TempDir = run.tree.path("no/such/directory");
    EXPECT_EQ(run.import("A.ARJ", true), "No description available");
    ASSERT_EQ(run.messages.messages.size(), 1u);
    EXPECT_EQ(run.messages.messages[0].lines[0], "unable to create temp directory");
}

// Every archiver command is cleared and TempDir cannot be made, yet every listed type is still
// read. The last two archives are renamed to another type's extension, so the type is taken from
// the contents, not the name.
TEST(DescriptionImport, EveryKindTheLibraryReadsIsReadInMemoryWhateverItsName) {
    ImportRun run;
    run.tree.write("work/FILE_ID.DIZ", "Chess program\r\nfor two players\r\n");
    run.tree.write("work/OTHER.TXT", "other\n");
    // No temporary directory can be made: none is needed.
    run.config.TempDir = run.tree.path("no/such/directory");
    // No archiver either: none is started.
    for (ArchiverCommands& row : run.config.archivers) {
        row = {};
    }
    const std::pair<const char*, const char*> made[] = {
        {"GAME.ZIP", "GAME.ZIP"},    {"GAME.7Z", "GAME.7Z"},     {"GAME.TAR.GZ", "GAME.TAR.GZ"},
        {"GAME.TGZ", "GAME.TGZ"},    {"GAME.TXZ", "GAME.TXZ"},   {"GAME.TAR.ZST", "GAME.TAR.ZST"},
        {"GAME.CAB", "GAME.CAB"},    {"GAME.ISO", "GAME.ISO"},   {"GAME.LZH", "GAME.LZH"},
        {"REALLY.ZIP", "NAMED.ARJ"}, {"REALLY.7Z", "NAMED.ZIP"},
    };
    // Here makeArchive packs files from "work" into an archive at a full path under "files".
    for (const auto& [build, name] : made) {
        ASSERT_TRUE(makeArchive(run.tree.path("work"), run.tree.path(std::string("files/") + build),
                                {"OTHER.TXT", "FILE_ID.DIZ"}))
            << build;
        if (std::string(build) != name) {
            std::filesystem::rename(run.tree.path(std::string("files/") + build),
                                    run.tree.path(std::string("files/") + name));
        }
        EXPECT_EQ(run.import(name, false), "Chess program for two players ") << name;
        EXPECT_EQ(run.found, Imported::kYes) << name;
    }
    EXPECT_TRUE(run.messages.messages.empty());
}

// LOCKED.ZIP is made with the password "pw". CUT.7Z is WHOLE.7Z without its last 40 bytes. Both
// give no description and one message each: the encrypted one still gets the default because
// useDefault is true, and the cut one stays "kept".
TEST(DescriptionImport, AnEncryptedOrDamagedArchiveIsSaidAndGivesNoDescription) {
    ImportRun run;
    run.tree.write("work/FILE_ID.DIZ", "Secret game\r\n");
    run.tree.write("work/DATA.TXT", std::string(20000, 'd'));
    ASSERT_TRUE(testing::runIn(
        run.tree.path("work"),
        {"zip", "-q", "-P", "pw", run.tree.path("files/LOCKED.ZIP"), "FILE_ID.DIZ"}));
    ASSERT_TRUE(makeArchive(run.tree.path("work"), run.tree.path("files/WHOLE.7Z"),
                            {"DATA.TXT", "FILE_ID.DIZ"}));
    const std::string whole = run.tree.read("files/WHOLE.7Z");
    run.tree.write("files/CUT.7Z", whole.substr(0, whole.size() - 40));
    EXPECT_EQ(run.import("LOCKED.ZIP", true), "No description available");
    EXPECT_EQ(run.import("CUT.7Z", false), "kept");
    ASSERT_EQ(run.messages.messages.size(), 2u);
    EXPECT_EQ(run.messages.messages[0].lines.at(1),
              "FILE_ID.DIZ of the archive is encrypted: no description was taken");
    // rfind with a start position of 0 can match only at the beginning, so this tests that the
    // line starts with the given prefix.
    EXPECT_EQ(run.messages.messages[1].lines.at(1).rfind("The archive is damaged (", 0), 0u)
        << run.messages.messages[1].lines.at(1);
    EXPECT_TRUE(run.temporaryDirectoryEmpty());
}

}  // namespace
}  // namespace quorbel::ops
