/*
 * Gives each operation dialog a fixed refusal for runs without a screen. Questions post a notice
 * without pausing and answer no, while progress and program watching get objects that do nothing.
 */
#include "batch/batch_dialogs.hpp"

namespace quorbel::batch {

namespace {

// The progress of a run without a screen: its mode prints its own.
class NoProgressBox final : public ops::ProgressBox {
  public:
    void show(std::string_view, std::string_view) override {}
};

// No Esc can come: a program runs until it ends or its time limit.
class NoProgramWatch final : public ops::ProgramWatch {
  public:
    void begin(std::string_view) override {}
    bool stopAsked() override { return false; }
    void end() override {}
    bool stoppedByTheSysop() const override { return false; }
};

}  // namespace

int BatchDialogs::chooseArea(const AreaTable&, int) {
    messages_.showNotice({"No area was chosen: a batch run asks nothing"}, kNoPause);
    // -1 lies outside every area index, so no area counts as chosen.
    return -1;
}

bool BatchDialogs::confirmOverwrite(const ops::OverwriteFacts& facts) {
    messages_.showNotice({"Not replaced (a batch run asks nothing):", facts.destination}, kNoPause);
    return false;
}

bool BatchDialogs::askShortName(std::string& name) {
    messages_.showNotice(
        {"Not adopted: the name is longer than 8.3 (a batch run asks for no short one)", name},
        kNoPause);
    // False leaves the file unadopted; name is shown but not changed.
    return false;
}

ops::SelectionAnswer BatchDialogs::confirmSelection(const std::vector<std::string>&) {
    messages_.showNotice({"Nothing was done: a batch run asks nothing to confirm"}, kNoPause);
    // The lines go unshown, and a default-built answer comes back.
    return {};
}

bool BatchDialogs::editDescription(std::string&, int, std::string_view name,
                                   const ops::DescriptionLook&) {
    messages_.showNotice({"Not edited (a batch run asks nothing):", name}, kNoPause);
    return false;
}

void BatchDialogs::showContents(std::string_view, std::string_view) {}

// A fresh object on each call, so callers can drive progress and watching the same way as on
// screen, without checking for null.
std::unique_ptr<ops::ProgressBox> BatchDialogs::progressBox() {
    return std::make_unique<NoProgressBox>();
}

std::unique_ptr<ops::ProgramWatch> BatchDialogs::programWatch() {
    return std::make_unique<NoProgramWatch>();
}

}  // namespace quorbel::batch
