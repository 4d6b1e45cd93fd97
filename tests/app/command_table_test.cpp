// The command table: the main loop's keys and the three menus' items all
// reach commands, a menu's hot letters are unambiguous, a key and a menu
// item for the same operation name the same command, and the menu ring.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/commands/command_dispatch.hpp"
#include "app/commands/command_table.hpp"
#include "app/commands/menu_ring.hpp"
#include "platform/files/path_text.hpp"
#include "platform/terminal/memory_screen.hpp"
#include "support/app_fixture.hpp"
#include "ui/key_names.hpp"

namespace quorbel {
namespace {

using platform::KeyEvent;
namespace keys = ui::keys;

// Builds a plain key; the char goes through unsigned char first, so a byte above 127 gives a code
// from 128 to 255 and never a negative one.
KeyEvent ch(char c) {
    return {static_cast<unsigned char>(c), false};
}
// Builds an extended key: its code is a scan code, told apart from a plain code of the same number
// only by the flag.
KeyEvent ext(int scan) {
    return {scan, true};
}

// Every key the main loop reacts to.
const std::vector<KeyEvent> kMainLoopKeys = {
    ch('\t'),
    ch(' '),
    ch('K'),
    ch('U'),
    ch('Z'),
    ch('D'),
    ch('W'),
    ch('S'),
    ch('A'),
    ch('R'),
    ch('['),
    ch(']'),
    ch('M'),
    ext(keys::kF1),
    ext(keys::kF2),
    ext(0x3D),
    ext(0x3E),
    ext(0x3F),
    ext(0x40),
    ext(0x41),
    ext(0x42),
    ext(keys::kF9),
    ext(keys::kAltF),
    ext(keys::kAltS),
    ext(keys::kAltD),
    ext(keys::kAltX),
    ext(keys::kAltE),
    ext(keys::kAltR),
    ext(keys::kAltN),
    ext(keys::kAltP),
    ext(keys::kAltA),
    ext(keys::kAltC),
    ext(keys::kAltV),
    ext(keys::kAltO),
    ext(keys::kAltI),
    ext(keys::kHome),
    ext(keys::kEnd),
    ext(keys::kUp),
    ext(keys::kDown),
    ext(keys::kPgUp),
    ext(keys::kPgDn),
    ext(keys::kRight),
    ext(keys::kLeft),
    ext(keys::kCtrlRight),
    ext(keys::kCtrlLeft),
    ext(keys::kAltUp),
    ext(keys::kAltDown),
    ext(keys::kCtrlUp),
    ext(keys::kCtrlDown),
    ext(keys::kCtrlPgUp),
    ext(keys::kCtrlPgDn),
};

// A repeated command makes the set's insert return false and fails the second check. For a plain
// capital the lower case is tried too: 'K' gives 'K' - 'A' + 'a' = 'k', which must reach the same
// command.
TEST(CommandTable, EveryKeyOfTheMainLoopHasOneCommandOfItsOwn) {
    std::set<Command> seen;
    for (const KeyEvent& key : kMainLoopKeys) {
        const Command command = commandForKey(key);
        EXPECT_NE(command, Command::kNone) << "key " << key.code << (key.extended ? " (ext)" : "");
        EXPECT_TRUE(seen.insert(command).second) << "two keys share command " << int(command);
        if (!key.extended && key.code >= 'A' && key.code <= 'Z') {
            EXPECT_EQ(commandForKey(ch(static_cast<char>(key.code - 'A' + 'a'))), command)
                << "letters work in either case";
        }
    }
    // The binding table may hold no key beyond this list, so a binding added without an entry here
    // fails; q and F10 then show that an unbound key falls through to kNone.
    EXPECT_EQ(mainKeyBindings().size(), kMainLoopKeys.size()) << "no key beyond the table's";
    EXPECT_EQ(commandForKey(ch('q')), Command::kNone);
    EXPECT_EQ(commandForKey(ext(keys::kF10)), Command::kNone);
}

// Checks each of the three menus item by item: a command, a hot letter standing in the label, no
// hot letter twice in one menu, and a label no wider than the menu.
TEST(CommandTable, EveryMenuItemHasACommandAndAnUnambiguousHotLetter) {
    for (const ui::DropDownMenu* menu : {&fileMenu(), &sortMenu(), &descriptionMenu()}) {
        std::set<char> hotLetters;
        for (const ui::MenuItem& item : menu->items) {
            EXPECT_NE(commandOf(item), Command::kNone) << item.label;
            EXPECT_NE(item.label.find(item.hot), std::string_view::npos)
                << item.label << ": the hot letter stands in the label";
            // Unless the menu tells cases apart, the letter is folded before it goes into the set,
            // so there 'n' and 'N' would count as one letter.
            const char hot = menu->hotCaseSensitive ? item.hot : platform::foldCase(item.hot);
            EXPECT_TRUE(hotLetters.insert(hot).second)
                << menu->title << ": hot letter " << item.hot << " twice";
            EXPECT_LE(static_cast<int>(item.label.size()), menu->width) << item.label;
        }
    }
    // The counts pin the menus' sizes, so the column table below has one entry for each of the
    // File menu's 18 items.
    EXPECT_EQ(fileMenu().items.size(), 18u);
    EXPECT_EQ(sortMenu().items.size(), 6u);
    EXPECT_EQ(descriptionMenu().items.size(), 5u);

    // Where the File menu's hot letters stand in their labels.
    const std::vector<int> columns = {0, 0, 0, 0, 0, 0, 3, 0, 3, 3, 0, 0, 0, 3, 10, 0, 1, 1};
    // Entries are compared row by row, so a File item added, removed or moved changes which label
    // each entry meets and fails here.
    for (std::size_t row = 0; row < columns.size(); ++row) {
        EXPECT_EQ(ui::hotColumn(fileMenu().items[row]), columns[row])
            << fileMenu().items[row].label;
    }
}

// Returns the command of the first item whose label equals the text exactly, case included; an
// unknown label gives kNone, which no listed key has, so a misspelt label fails its pair.
Command menuCommand(const ui::DropDownMenu& menu, std::string_view label) {
    for (const ui::MenuItem& item : menu.items) {
        if (item.label == label) {
            return commandOf(item);
        }
    }
    return Command::kNone;
}

TEST(CommandTable, AKeyAndAMenuItemForOneOperationNameOneCommand) {
    struct Same {
        KeyEvent key;
        const ui::DropDownMenu& menu;
        std::string_view label;
    };
    const std::vector<Same> pairs = {
        {ch('M'), fileMenu(), "Move"},
        {ext(keys::kAltC), fileMenu(), "Contents"},
        {ext(keys::kAltV), fileMenu(), "Verify"},
        {ext(keys::kAltA), fileMenu(), "Adopt Orphans"},
        {ext(keys::kAltR), fileMenu(), "Delete"},
        {ext(keys::kAltP), fileMenu(), "vieW"},
        {ext(keys::kAltN), fileMenu(), "scaN for Virii"},
        {ch('K'), fileMenu(), "marK all"},
        {ch('U'), fileMenu(), "Unmark all"},
        {ch('S'), fileMenu(), "Save"},
        {ext(keys::kAltO), fileMenu(), "repOsition"},
        {ext(keys::kAltX), fileMenu(), "eXit"},
        {ext(keys::kAltE), descriptionMenu(), "Edit"},
    };
    for (const Same& same : pairs) {
        EXPECT_EQ(commandForKey(same.key), menuCommand(same.menu, same.label)) << same.label;
    }
    // Alt-I counts the list changed even where no description came; the
    // menu's Use FILE_ID does not: two commands.
    EXPECT_NE(commandForKey(ext(keys::kAltI)), menuCommand(descriptionMenu(), "Use FILE_ID"));
}

// A menu bar on an 80 by 25 memory screen; choose queues its keys before opening the bar, so the
// menu reads nothing but those keys.
class MenuRing : public ::testing::Test {
  protected:
    MenuRing() : screen(80, 25), layer(screen) { layer.initWindows(20); }

    // Returns the command the menu bar ends with after reading the queued codes, or kNone when it
    // is left with Esc.
    Command choose(Command start, std::initializer_list<int> codes) {
        screen.pushKeys(codes);
        return chooseFromMenuBar(layer, ui::kNoWindow, start, false);
    }

    // Declared before layer, so the screen already exists when layer is built over it.
    platform::MemoryScreen screen;
    ui::WindowLayer layer;
};

TEST_F(MenuRing, RightAndLeftMoveAlongTheRingAndAnItemEndsIt) {
    // File, Sort, Description, File: x there is eXit.
    EXPECT_EQ(choose(Command::kFileMenu, {0, keys::kRight, 0, keys::kRight, 0, keys::kRight, 'x'}),
              Command::kExit);
    // Left from File is Description, where r is Remove in either case.
    EXPECT_EQ(choose(Command::kFileMenu, {0, keys::kLeft, 'r'}), Command::kRemoveEntries);
    EXPECT_EQ(choose(Command::kDescriptionMenu, {'R'}), Command::kRemoveEntries);
    // The Sort menu tells the cases apart.
    EXPECT_EQ(choose(Command::kSortMenu, {'n'}), Command::kSortNameDown);
    EXPECT_EQ(choose(Command::kSortMenu, {'N'}), Command::kSortNameUp);
    // 'q' is no hot letter: the menu stays open, and Esc then leaves it with kNone.
    EXPECT_EQ(choose(Command::kSortMenu, {'q', keys::kEsc}), Command::kNone);
    // Up from the first row wraps to the last; PgUp goes to the first.
    EXPECT_EQ(choose(Command::kSortMenu, {0, keys::kUp, keys::kEnter}), Command::kSortSizeDown);
    EXPECT_EQ(choose(Command::kFileMenu, {0, keys::kDown, 0, keys::kPgUp, keys::kEnter}),
              Command::kMove);
    // Each choice must use exactly its own keys: none left in the queue and no read past its end.
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_EQ(screen.overReads(), 0);
}

TEST_F(MenuRing, TheMenuShowsUnderItsTitleAndIsGoneAfterwards) {
    std::vector<std::string> rows;
    int hotLetterAttr = 0;
    // Only the first read is captured, while the Sort box is open and waits for its key; columns
    // 11 to 17 of rows 1 to 8 cover the box.
    screen.onRead([&](const platform::MemoryScreen& s) {
        if (rows.empty()) {
            for (int y = 1; y <= 8; ++y) {
                rows.push_back(s.rowText(y, 11, 7));
            }
            hotLetterAttr = s.attrAt(12, 2);
        }
    });
    EXPECT_EQ(choose(Command::kSortMenu, {'S'}), Command::kSortSizeUp);
    ASSERT_EQ(rows.size(), 8u);
    // rows[1] is screen row 2, the first item, and rows[6] is row 7, the last, each between the
    // box's side characters.
    EXPECT_EQ(rows[1],
              "\xba"
              "Name \xba");
    EXPECT_EQ(rows[6],
              "\xba"
              "size \xba");
    // Column 12 of row 2 is the first item's first letter, on the row highlighted when the box
    // opens.
    EXPECT_EQ(hotLetterAttr, 0x0C) << "the highlighted row's hot letter";
    EXPECT_EQ(screen.rowText(3, 11, 7), std::string(7, ' ')) << "the box is gone";
}

TEST(CommandDispatch, AMenuItemDoesWhatItsKeyDoes) {
    testing::AppRun run;
    App& app = run.app;
    platform::MemoryScreen& screen = *run.screen;

    EXPECT_EQ(runCommand(app, commandForKey(ext(keys::kAltX))), AfterCommand::kLeave);
    // The X waits for the menu that Alt-F opens; next time Esc leaves that menu with the run going
    // on.
    screen.pushKeys({'X'});
    EXPECT_EQ(runCommand(app, commandForKey(ext(keys::kAltF))), AfterCommand::kLeave)
        << "File menu, eXit";
    screen.pushKeys({keys::kEsc});
    EXPECT_EQ(runCommand(app, commandForKey(ext(keys::kAltF))), AfterCommand::kGoOn);

    bool helpShown = false;
    // Each keyboard read looks at all 25 rows; help counts as shown once any read finds its title.
    screen.onRead([&](const platform::MemoryScreen& s) {
        for (int y = 0; y < 25; ++y) {
            helpShown = helpShown || s.rowText(y).find("Main Help") != std::string::npos;
        }
    });
    // The space is the key the help screen waits for before the command returns.
    screen.pushKeys({' '});
    EXPECT_EQ(runCommand(app, commandForKey(ext(keys::kF1))), AfterCommand::kGoOn);
    EXPECT_TRUE(helpShown);
}

}  // namespace
}  // namespace quorbel
