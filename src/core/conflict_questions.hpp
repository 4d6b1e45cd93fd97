// ConflictQuestions: how a save that merges its list with the one on disk
// asks the sysop about entries both sides changed in different ways. The
// main screen asks in a box; a batch run, which never holds a list across a
// wait, never asks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorbel {

// One entry that the pane and the disk changed differently: the entry's
// name (for a comment line, "comment line"), and its text on each side; a
// side that removed the entry has none.
struct ListConflict {
    std::string name;
    bool inPane = true;
    std::string paneText;
    bool onDisk = true;
    std::string diskText;
};

enum class ConflictChoice {
    kKeepPane,  // every conflicting entry as the pane has it
    kKeepDisk,  // every conflicting entry as the disk has it
    kStop,      // no save; the pane stays changed
    kNotAsked,  // nobody was asked: no save, and the refusal is reported
};

class ConflictQuestions {
  public:
    virtual ~ConflictQuestions() = default;
    virtual ConflictChoice askAboutConflicts(std::string_view areaName,
                                             const std::vector<ListConflict>& conflicts) = 0;
};

// The batch form: nobody is there to ask.
class NeverAsk final : public ConflictQuestions {
  public:
    ConflictChoice askAboutConflicts(std::string_view, const std::vector<ListConflict>&) override {
        return ConflictChoice::kNotAsked;
    }
};

}  // namespace quorbel
