// A MessageBoxes that records what it was asked to show and answers the
// file-name prompt from a list the test gives, so tests can check messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_boxes.hpp"

namespace quorbel::testing {

class RecordingMessages final : public MessageBoxes {
  public:
    struct Shown {
        std::vector<std::string> lines;
        int wait = 0;
    };

    void showMessage(std::initializer_list<std::string_view> lines, int wait) override {
        Shown shown;
        shown.wait = wait;
        for (std::string_view line : lines) {
            shown.lines.emplace_back(line);
        }
        messages.push_back(std::move(shown));
    }

    std::string askFileName(std::string_view) override {
        ++questions;
        return questions <= answers.size() ? answers[questions - 1] : std::string();
    }

    std::vector<Shown> messages;
    std::vector<std::string> answers;
    std::size_t questions = 0;
};

}  // namespace quorbel::testing
