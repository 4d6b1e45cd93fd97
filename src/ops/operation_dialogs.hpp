// OperationDialogs: everything an operation asks the sysop or shows them,
// in the operations' own terms. The main screen answers with its dialogs;
// a batch run answers with the safe default and never waits for anyone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/area_record.hpp"
#include "core/text/line_encoding.hpp"
#include "ops/programs/program_watch.hpp"

namespace quorbel::ops {

// What a move shows when a file of the same name is at the destination.
struct OverwriteFacts {
    std::string destination;  // the path shown
    std::string sourceDate;
    std::string sourceSize;
    std::string destinationDate;
    std::string destinationSize;
};

// The sysop's answer to the selected-files confirmation.
struct SelectionAnswer {
    bool accepted = false;  // false: the operation does nothing
    std::vector<int> kept;  // positions of the lines left, in their order
};

// How the in-place editor looks for a description, and what typing makes
// of a text of plain ASCII (Charset).
struct DescriptionLook {
    std::uint8_t colour = 0x07;  // ColourDesc: the border
    bool mark256 = true;         // paint where 256 bytes end
    text::Encoding charset = text::Encoding::kCp437;
};

// The most text the in-place editor holds (70 by 13 cells, the cursor inside).
inline constexpr std::size_t kInPlaceEditorCapacity = 70 * 13 - 1;

// A small box that says what a long operation is at; gone when destroyed.
class ProgressBox {
  public:
    virtual ~ProgressBox() = default;
    // Shows the two lines (the box is made on the first call).
    virtual void show(std::string_view first, std::string_view second) = 0;
};

class OperationDialogs {
  public:
    virtual ~OperationDialogs() = default;

    // The area a move goes to, from the list of all areas opened at `start`; -1: none.
    virtual int chooseArea(const AreaTable& areas, int start) = 0;
    // Whether the file at the destination may be replaced by the one moved.
    virtual bool confirmOverwrite(const OverwriteFacts& facts) = 0;
    // An 8.3 name for an orphan's longer one: true with `name` changed, false leaves it.
    virtual bool askShortName(std::string& name) = 0;
    // Which of the selected entries' lines the operation goes on with.
    virtual SelectionAnswer confirmSelection(const std::vector<std::string>& lines) = 0;
    // Edits a description in place (kInPlaceEditorCapacity at most); true when accepted.
    virtual bool editDescription(std::string& text, int rowLimit, std::string_view name,
                                 const DescriptionLook& look) = 0;
    // Shows an archive lister's output under the archive's name until the sysop closes it.
    virtual void showContents(std::string_view output, std::string_view name) = 0;
    // A box for an operation's progress, shown from its first line on.
    virtual std::unique_ptr<ProgressBox> progressBox() = 0;
    // A watch over an outside program the operation waits for (Esc may stop it).
    virtual std::unique_ptr<ProgramWatch> programWatch() = 0;
    // Leaves the terminal to an outside program that uses it (the editor).
    virtual void suspendScreen() = 0;
    // Takes the terminal back after suspendScreen and shows the screen again.
    virtual void resumeScreen() = 0;
};

}  // namespace quorbel::ops
