// The command spine: one row per command, holding the handler that carries
// it out and what it needs. Keys, menu items and mouse clicks name commands
// (command_table); the dispatcher finds the row, checks its needs, runs the
// handler, and draws once what the handler says is left to draw.
#pragma once

#include <span>

#include "app/app.hpp"
#include "app/commands/commands.hpp"
#include "app/screen/redraw.hpp"

namespace quorbel {

// One command being carried out.
struct CommandCall {
    App& app;
    MainScreen* screen;  // null while no panes are shown
    Command command;
    bool leave = false;  // set by eXit: the main loop ends
};

using CommandHandler = Redraw (*)(CommandCall& call);

// What a row needs before its handler runs; the dispatcher checks these.
enum CommandNeed : unsigned {
    kNeedsNothing = 0,
    kNeedsPanes = 1U << 0,    // runs only while the main screen shows the panes
    kNeedsEntries = 1U << 1,  // does nothing on an empty list
    // Chosen from a menu with nothing marked, it works on the cursor's entry
    // (marked for the item and unmarked after it).
    kTakesCursorEntry = 1U << 2,
    // Refused while a re-archive job renames files in the pane's list.
    kRefusedWhileRearchiving = 1U << 3,
};

struct CommandRow {
    Command command;
    CommandHandler handler;
    unsigned needs;

    bool has(CommandNeed need) const { return (needs & need) != 0; }
};

// Every row, in the order of the Command enumeration.
std::span<const CommandRow> commandRows();
const CommandRow& rowOf(Command command);

}  // namespace quorbel
