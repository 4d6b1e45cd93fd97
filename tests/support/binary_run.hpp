// Runs the real quorbel binary as a sysop runs a batch job: in a directory
// holding quorbel.cfg, input from /dev/null, output on a pipe, no terminal.
#pragma once

#include <string>
#include <vector>

namespace quorbel::testing {

struct BinaryRun {
    int status = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

BinaryRun runQuorbelBinary(const std::string& directory, const std::vector<std::string>& arguments);

}  // namespace quorbel::testing
