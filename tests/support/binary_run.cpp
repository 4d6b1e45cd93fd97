#include "support/binary_run.hpp"

#include <gtest/gtest.h>

#include "platform/process/process.hpp"
#include "support/temp_tree.hpp"

namespace quorbel::testing {

BinaryRun runQuorbelBinary(const std::string& directory,
                           const std::vector<std::string>& arguments) {
    // The shell only sends the error output to a file; the binary and its
    // arguments reach exec unchanged as "$0" and "$@".
    TempTree errorsDirectory;
    const std::string errorsFile = errorsDirectory.path("stderr");
    platform::ProgramStart start;
    start.arguments = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$QUORBEL_ERRORS\"",
                       QUORBEL_BINARY_PATH};
    start.arguments.insert(start.arguments.end(), arguments.begin(), arguments.end());
    start.arguments.insert(start.arguments.begin(),
                           {"/usr/bin/env", "QUORBEL_ERRORS=" + errorsFile});
    start.workingDirectory = directory;
    BinaryRun run;
    const platform::ProgramResult result = platform::runCapturingOutput(start, run.output);
    EXPECT_TRUE(result.started);
    run.status = result.exitCode;
    run.errors = errorsDirectory.read("stderr");
    return run;
}

}  // namespace quorbel::testing
