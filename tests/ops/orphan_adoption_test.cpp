// Adopting orphans in a real download directory: which names qualify, the
// 8.3 rule in both forms, names a list line cannot hold, descriptions from
// real archives or the default, touching, the total and many orphans.
#include "ops/entries/orphan_adoption.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <sstream>
#include <string>

#include "batch/batch_dialogs.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "platform/files/file_system.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/archivers.hpp"
#include "support/operations_fixture.hpp"
#include "support/recording_messages.hpp"
#include "ui/key_names.hpp"

namespace quorbel::ops {
namespace {

// A download area over the tree's files directory, with real archivers, a temporary directory for
// unpacking, ZIP as the one adopted extension and a default description. Tests change config after
// constructing the fixture and before adopt, which hands config to the adoption context.
struct AdoptRun : testing::OperationsFixture<> {
    AdoptRun() {
        testing::useRealArchivers(config);
        config.TempDir = tree.makeDirectory("tmp");
        config.Adopt = {"ZIP"};
        config.DefDescription = "No description available";
        addArea("UPLOADS", "files").areaTitle = "New uploads";
    }

    // Replaces the area's files.bbs and reads it into list for area 0, the one area the
    // constructor added. A test that reads twice clears list.entries first.
    void read(const std::string& bbs) {
        tree.write("files/files.bbs", bbs);
        filelist::readFileList(list, 0, true, areas, config, messages);
    }

    // Interactive runs use the fixture's dialogs, which take keys from the memory screen, and get
    // no report stream. Batch runs use BatchDialogs, whose notes land in batchNotes, and write
    // their report into report. The tests compare the result with the number of files adopted.
    int adopt(bool interactive = false) {
        AdoptionContext adoption{
            config, areas, messages,
            interactive ? static_cast<OperationDialogs&>(dialogs) : batchDialogs,
            interactive ? nullptr : &report};
        return adoptOrphans(adoption, list);
    }

    // The names of the entries from `first` on, as a set: directory order
    // is the file system's.
    std::set<std::string> namesFrom(std::size_t first) const {
        std::set<std::string> names;
        for (std::size_t i = first; i < list.entries.size(); ++i) {
            names.emplace(filelist::fileNameOf(list.entries[i].name));
        }
        return names;
    }

    // The first entry whose file name matches, or null. The pointer is into list.entries, so it
    // lasts only until the list changes.
    const filelist::FileEntry* entryNamed(std::string_view name) const {
        for (const filelist::FileEntry& entry : list.entries) {
            if (filelist::fileNameOf(entry.name) == name) {
                return &entry;
            }
        }
        return nullptr;
    }

    // The batch form's notes of what it did not ask, kept apart.
    testing::RecordingMessages batchNotes;
    // batchNotes is declared first, so it already exists when batchDialogs is built with it.
    batch::BatchDialogs batchDialogs{batchNotes};
    std::ostringstream report;
    filelist::FileList list;
};

// Each other name fails for one reason. NEW.ARJ and FILE.GZ have an extension that is not adopted,
// README has none, A.Z has a one-letter extension not on the list, and ARCHIVE.ZIP5 has four
// letters. LISTED.ZIP is matched by the listed.zip line despite the case, VERYLONGNAME.ZIP is past
// 8.3, and the rest cannot be held on a line.
TEST(OrphanAdoption, OnlyNamesWithAnAdoptedExtensionOfThreeCharactersThatNoEntryHas) {
    AdoptRun run;
    // With '+' as the extended-description character, +plus.zip, which begins with it, joins the
    // names reported as unlistable.
    run.config.ExtendedDesc = '+';
    for (const char* name :
         {"NEW.ZIP", "old.zip", "NEW.ARJ", "README", "A.Z", "ARCHIVE.ZIP5", "FILE.GZ", "LISTED.ZIP",
          "VERYLONGNAME.ZIP", "My File.zip", "-rf.zip", "+plus.zip", "a*b.zip", "tab\t.zip"}) {
        run.tree.write(std::string("files/") + name, "x");
    }
    run.read("listed.zip   Listed in another case\r\n");
    EXPECT_EQ(run.adopt(), 2);
    // Index 0 is the listed.zip entry; the adopted entries come after it.
    EXPECT_EQ(run.namesFrom(1), (std::set<std::string>{"NEW.ZIP", "old.zip"}));
    // Names a line cannot hold are reported; a long name in batch is not.
    std::set<std::string> reported;
    // Each message must be the unlistable note. The long name went to batchNotes, so it is not
    // among these.
    for (const auto& shown : run.messages.messages) {
        EXPECT_EQ(shown.lines[0], "Not adopted: a files.bbs line cannot name the file");
        reported.insert(shown.lines[1]);
    }
    EXPECT_EQ(reported, (std::set<std::string>{"My File.zip", "-rf.zip", "+plus.zip", "a*b.zip",
                                               "tab\t.zip"}));
    // The batch form asks no short name: it says so beside the run's report.
    ASSERT_EQ(run.batchNotes.messages.size(), 1u);
    EXPECT_EQ(run.batchNotes.messages[0].lines,
              (std::vector<std::string>{
                  "Not adopted: the name is longer than 8.3 (a batch run asks for no short one)",
                  "VERYLONGNAME.ZIP"}));
    const filelist::FileEntry* adopted = run.entryNamed("NEW.ZIP");
    ASSERT_NE(adopted, nullptr);
    // Fill blanks bring the name to thirteen characters: seven plus six.
    EXPECT_EQ(adopted->name, "NEW.ZIP      ");
    EXPECT_EQ(adopted->description.str(), "No description available");
    EXPECT_NE(run.report.str().find("\nadopting file NEW.ZIP\nin area New uploads\n"
                                    "with description: No description available\n\n"),
              std::string::npos);
}

TEST(OrphanAdoption, AnExtensionOfOneOrTwoCharactersIsAdoptedToo) {
    const std::vector<std::string> adopted = {"7Z", "GZ", "Z"};
    for (const char* name : {"GAME.7Z", "game.tar.gz", "OLD.Z"}) {
        EXPECT_TRUE(hasAdoptedExtension(name, adopted)) << name;
    }
    for (const char* name : {"GAME.7ZZ", "GAME.7", "7Z", ".7Z", "GAME.", "A.ZIP"}) {
        EXPECT_FALSE(hasAdoptedExtension(name, adopted)) << name;
    }
    EXPECT_TRUE(hasAdoptedExtension("A.ZIP", {"ZIP"}));
}

// The total adds each adopted file's size in whole kilobytes, cut down. OLD.ZIP gives 10240 / 1024
// = 10, and the small listed CHESS.ZIP gives 0, so the total is 10k. Adopting 1500 bytes adds 1
// and 3000 bytes adds 2, which makes 13k, not the 14.4k of the summed bytes.
TEST(OrphanAdoption, AnArchiveGivesItsDescriptionAndTheTotalGrowsByWholeKilobytes) {
    AdoptRun run;
    run.tree.write("files/OLD.ZIP", std::string(10240, 'o'));
    run.tree.write("FILE_ID.DIZ", "Chess program\r\n");
    ASSERT_TRUE(testing::makeArchive(run.tree.root(), "files/CHESS.ZIP", {"FILE_ID.DIZ"}));
    run.read("OLD.ZIP      Old\r\nCHESS.ZIP\r\n");
    ASSERT_EQ(run.list.totalText, " (10k)");
    run.tree.write("files/A1500.ZIP", std::string(1500, 'a'));
    run.tree.write("files/B3000.ZIP", std::string(3000, 'b'));
    EXPECT_EQ(run.adopt(), 2);
    EXPECT_EQ(run.list.totalText, " (13k)");
    // CHESS.ZIP is listed: it keeps its line; a new one carries its text.
    run.list.entries.clear();
    run.read("OLD.ZIP      Old\r\n");
    // With only OLD.ZIP listed, CHESS.ZIP becomes an orphan too, so three files are adopted:
    // CHESS, A1500 and B3000.
    EXPECT_EQ(run.adopt(), 3);
    ASSERT_NE(run.entryNamed("CHESS.ZIP"), nullptr);
    // The line break at the end of FILE_ID.DIZ comes out as one trailing blank.
    EXPECT_EQ(run.entryNamed("CHESS.ZIP")->description.str(), "Chess program ");
    // Unpacking the description leaves nothing behind in the temporary directory.
    EXPECT_TRUE(platform::listEveryEntry(run.config.TempDir).empty());
}

TEST(OrphanAdoption, TouchAdopteeGivesTheCurrentDateOrKeepsTheFilesOwn) {
    const std::time_t longAgo = 1000000000;  // September 2001
    for (const bool touch : {true, false}) {
        AdoptRun run;
        run.config.Touch_Adoptee = touch;
        const std::string path = run.tree.write("files/DATED.ZIP", "x");
        ASSERT_EQ(platform::touchFile(path, longAgo), 0);
        run.read("");
        ASSERT_EQ(run.adopt(), 1);
        const std::time_t shown = touch ? platform::currentTime() : longAgo;
        EXPECT_EQ(run.entryNamed("DATED.ZIP")->dateText,
                  filelist::formatFileDate(platform::packDate(shown), true))
            << touch;
        // Touching changes the file on disk as well as the entry, so the write time stays at
        // longAgo only when touch is off.
        EXPECT_EQ(platform::queryFileInformation(path)->lastWrite == longAgo, !touch);
    }
}

// Each of the 45 files must give exactly one entry, none doubled or dropped, after the one listed
// line.
TEST(OrphanAdoption, MoreOrphansThanSpareSlotsGiveOneEntryEach) {
    AdoptRun run;
    std::set<std::string> expected;
    for (int i = 0; i < 45; ++i) {
        // Appended, not summed: GCC 12 warns falsely of the sum at -O3.
        std::string name = "F";
        name += std::to_string(i);
        name += ".ZIP";
        run.tree.write("files/" + name, "x");
        expected.insert(name);
    }
    run.read("FIRST.TXT    A listed file\r\n");
    EXPECT_EQ(run.adopt(), 45);
    EXPECT_EQ(run.list.entries.size(), 46u);
    EXPECT_EQ(run.namesFrom(1), expected);
}

// read is never called, so the list starts empty and must stay so.
TEST(OrphanAdoption, AMissingDownloadDirectoryAdoptsNothing) {
    AdoptRun run;
    run.areas[0].downloadDir = run.tree.path("gone");
    EXPECT_EQ(run.adopt(), 0);
    EXPECT_TRUE(run.list.entries.empty());
}

// Each case types its keys after the question. Upper- and lower-case Y both count as yes. An empty
// name asks again, and a refused name ends with nothing adopted.
TEST(OrphanAdoption, InteractiveALongNameIsOfferedAShortOne) {
    namespace keys = ui::keys;
    struct Case {
        const char* what;
        std::string typed;  // keys after the question
        bool adopted;
        const char* adoptedAs;
    };
    const Case cases[] = {
        {"Y and SHORT", "ySHORT\r", true, "SHORT.ZIP"},
        {"N", "n", false, ""},
        {"Y, nothing, then N", "y\rN", false, ""},
        {"a name taken by a directory", "YTAKEN\r", false, ""},
        {"a name a line cannot hold", "YMY FILE\r", false, ""},
    };
    for (const Case& c : cases) {
        AdoptRun run;
        run.tree.write("files/VERYLONGNAME.ZIP", "x");
        // TAKEN.ZIP has an adopted extension but is a directory, so it is never adopted itself. In
        // the SHORT case the count stays at 1 because of this.
        run.tree.makeDirectory("files/TAKEN.ZIP");
        run.read("");
        run.screen.pushText(c.typed);
        std::string question;
        // onRead fires on every key read. Only the screen at the first read is kept, which is when
        // the question is shown.
        run.screen.onRead([&question](const platform::MemoryScreen& screen) {
            if (question.empty()) {
                question = screen.rowText(12, 10, 52);
            }
        });
        EXPECT_EQ(run.adopt(true), c.adopted ? 1 : 0) << c.what;
        EXPECT_EQ(question, "Would you like to enter another one (Y|N)?          ") << c.what;
        if (c.adopted) {
            EXPECT_NE(run.entryNamed(c.adoptedAs), nullptr) << c.what;
            // Adopting under a short name renames the file on disk, so only the new name remains.
            EXPECT_TRUE(platform::pathExists(run.tree.path(std::string("files/") + c.adoptedAs)));
            EXPECT_FALSE(platform::pathExists(run.tree.path("files/VERYLONGNAME.ZIP")));
        } else {
            EXPECT_TRUE(run.list.entries.empty()) << c.what;
            EXPECT_TRUE(platform::pathExists(run.tree.path("files/VERYLONGNAME.ZIP"))) << c.what;
            EXPECT_TRUE(platform::isDirectory(run.tree.path("files/TAKEN.ZIP"))) << c.what;
        }
        // Every typed key must be consumed, with none left unread.
        EXPECT_EQ(run.screen.keysLeft(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace quorbel::ops
