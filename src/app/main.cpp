// quorbel: the file-area manager. With no arguments it opens the two-pane
// screen; with options it runs them as batch jobs and ends.
#include <iostream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/startup.hpp"
#include "platform/process/clock.hpp"

int main(int argc, char** argv) {
    quorbel::platform::SystemSleeper sleeper;
    quorbel::App app({std::cout, std::cerr, sleeper});
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quorbel::runQuorbel(app, arguments);
}
