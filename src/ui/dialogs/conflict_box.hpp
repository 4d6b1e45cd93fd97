// The question a merged save asks when the pane and the disk changed one
// entry in different ways: a box names the area and each such entry with
// both texts, and the sysop keeps the pane's, keeps the disk's or stops.
#pragma once

#include <string_view>
#include <vector>

#include "core/conflict_questions.hpp"
#include "ui/window_layer.hpp"

namespace quorbel::ui {

class ConflictBox final : public ConflictQuestions {
  public:
    explicit ConflictBox(WindowLayer& layer) : layer_(layer) {}

    // P keeps the pane's texts, D the disk's, Esc stops the save.
    ConflictChoice askAboutConflicts(std::string_view areaName,
                                     const std::vector<ListConflict>& conflicts) override;

  private:
    WindowLayer& layer_;
};

}  // namespace quorbel::ui
