// Reads what the argv_writer test program recorded: its working directory
// and each argument, every one ended by a NUL.
#pragma once

#include <string>
#include <vector>

namespace quorbel::testing {

inline std::vector<std::string> recordedArguments(const std::string& bytes) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
        parts.push_back(bytes.substr(start, end - start));
    }
    return parts;
}

}  // namespace quorbel::testing
