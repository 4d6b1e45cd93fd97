// The operations' dialogs in a batch run: nobody is there to answer, so each
// question takes the safe answer (nothing chosen, nothing replaced, nothing
// renamed, nothing edited) and says so on standard error as a notice, which
// does not fail the run. What a dialog would show is not shown.
#pragma once

#include "core/message_boxes.hpp"
#include "ops/operation_dialogs.hpp"

namespace quorbel::batch {

class BatchDialogs final : public ops::OperationDialogs {
  public:
    // `messages`: where the notices go (standard error in a batch run).
    explicit BatchDialogs(MessageBoxes& messages) : messages_(messages) {}

    int chooseArea(const AreaTable& areas, int start) override;
    bool confirmOverwrite(const ops::OverwriteFacts& facts) override;
    bool askShortName(std::string& name) override;
    ops::SelectionAnswer confirmSelection(const std::vector<std::string>& lines) override;
    bool editDescription(std::string& text, int rowLimit, std::string_view name,
                         const ops::DescriptionLook& look) override;
    void showContents(std::string_view output, std::string_view name) override;
    std::unique_ptr<ops::ProgressBox> progressBox() override;
    std::unique_ptr<ops::ProgramWatch> programWatch() override;
    void suspendScreen() override {}
    void resumeScreen() override {}

  private:
    MessageBoxes& messages_;
};

}  // namespace quorbel::batch
