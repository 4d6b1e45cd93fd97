// A small tmpfs mounted over a test directory (needs the right to mount),
// for saves onto a full or read-only file system. Unmounted when it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/process/process.hpp"

namespace quorbel::testing {

// Runs a tool and waits for it.
inline platform::ProgramResult runTool(std::vector<std::string> arguments) {
    platform::ProgramStart start;
    start.arguments = std::move(arguments);
    return platform::runProgram(start);
}

class ScratchMount {
  public:
    ScratchMount(std::string directory, const std::string& options)
        : directory_(std::move(directory)) {
        mounted_ =
            runTool({"mount", "-t", "tmpfs", "-o", options, "tmpfs", directory_}).succeeded();
    }
    ~ScratchMount() {
        if (mounted_) {
            runTool({"umount", "-l", directory_});
        }
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }
    bool remountReadOnly() const {
        return runTool({"mount", "-o", "remount,ro", directory_}).succeeded();
    }

  private:
    std::string directory_;
    bool mounted_ = false;
};

}  // namespace quorbel::testing
