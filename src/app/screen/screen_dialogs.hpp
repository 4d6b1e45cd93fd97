// The operations' dialogs on the main screen: each question or view an
// operation needs (OperationDialogs) answered by a dialog of the window
// layer. App makes one beside its window layer.
#pragma once

#include <memory>

#include "ops/operation_dialogs.hpp"
#include "platform/process/clock.hpp"
#include "ui/window_layer.hpp"

namespace quorbel {

class ScreenDialogs final : public ops::OperationDialogs {
  public:
    // `sleeper` times the one-second "MOVE ABORTED".
    ScreenDialogs(ui::WindowLayer& layer, platform::Sleeper& sleeper)
        : layer_(layer), sleeper_(sleeper) {}

    int chooseArea(const AreaTable& areas, int start) override;
    bool confirmOverwrite(const ops::OverwriteFacts& facts) override;
    bool askShortName(std::string& name) override;
    ops::SelectionAnswer confirmSelection(const std::vector<std::string>& lines) override;
    bool editDescription(std::string& text, int rowLimit, std::string_view name,
                         const ops::DescriptionLook& look) override;
    void showContents(std::string_view output, std::string_view name) override;
    std::unique_ptr<ops::ProgressBox> progressBox() override;
    std::unique_ptr<ops::ProgramWatch> programWatch() override;
    void suspendScreen() override;
    void resumeScreen() override;

  private:
    ui::WindowLayer& layer_;
    platform::Sleeper& sleeper_;
};

}  // namespace quorbel
