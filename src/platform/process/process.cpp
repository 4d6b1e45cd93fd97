#include "platform/process/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace quorbel::platform {

namespace {

// Everything the child needs is prepared before fork: between fork and exec
// only async-signal-safe calls are made, since other threads may hold locks.
struct ChildPlan {
    std::vector<char*> argv;
    const char* directory = nullptr;
    int devNull = -1;
    int outputFd = -1;  // the pipe's write end, or -1
    bool ownStreams = true;
    bool ownGroup = true;
    bool newSession = false;
};

constexpr int kExecFailed = 127;

[[noreturn]] void runChild(const ChildPlan& plan, int reportFd) {
    if (plan.newSession) {
        ::setsid();
    } else if (plan.ownGroup) {
        ::setpgid(0, 0);
    }
    if (plan.ownStreams) {
        ::dup2(plan.devNull, STDIN_FILENO);
        ::dup2(plan.outputFd >= 0 ? plan.outputFd : plan.devNull, STDOUT_FILENO);
        ::dup2(plan.devNull, STDERR_FILENO);
    }
    if (plan.directory != nullptr && ::chdir(plan.directory) != 0) {
        const int error = errno;
        [[maybe_unused]] auto ignored = ::write(reportFd, &error, sizeof error);
        ::_exit(kExecFailed);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::execvp(plan.argv[0], plan.argv.data());
    const int error = errno;
    [[maybe_unused]] auto ignored = ::write(reportFd, &error, sizeof error);
    ::_exit(kExecFailed);
}

// Forks and execs; returns the child's pid, or -1 when it could not be
// started (fork failed, the directory or the program is missing).
pid_t startChild(ChildPlan& plan) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        runChild(plan, report[1]);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return -1;
    }
    // Also set the group from here, so a kill of the group cannot race the
    // child's own setpgid.
    if (!plan.newSession && plan.ownGroup) {
        ::setpgid(pid, pid);
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got > 0) {
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

ChildPlan planFor(const ProgramStart& start, std::vector<std::string>& storage) {
    ChildPlan plan;
    storage = start.arguments;
    for (std::string& argument : storage) {
        plan.argv.push_back(argument.data());
    }
    plan.argv.push_back(nullptr);
    plan.directory = start.workingDirectory.empty() ? nullptr : start.workingDirectory.c_str();
    plan.ownStreams = start.console == Console::kOwn;
    // A program on the terminal stays in our group, in the terminal's
    // foreground; every other one gets a group that a time limit can end.
    plan.ownGroup = start.console == Console::kOwn;
    return plan;
}

int exitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

using Clock = std::chrono::steady_clock;

// Reads one chunk of the program's output that is ready; keeps it while the
// collected output is below the cap and drops it after. Returns false at end
// of output (the descriptor is then closed and set to -1).
bool readOutputChunk(int& outputFd, std::string& output) {
    char buffer[4096];
    const ssize_t got = ::read(outputFd, buffer, sizeof buffer);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        ::close(outputFd);
        outputFd = -1;
        return false;
    }
    if (got > 0 && output.size() < kOutputCap) {
        output.append(buffer, std::min(static_cast<std::size_t>(got), kOutputCap - output.size()));
    }
    return true;
}

// Waits for the child, reading its output from `outputFd` when that is not
// -1; ends its process group when the time limit passes. The limit is checked
// after every read: a program that never stops printing is ended all the same.
ProgramResult waitForChild(pid_t pid, int timeoutSeconds, int outputFd, std::string* output) {
    ProgramResult result;
    result.started = true;
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    const auto pastDeadline = [&] { return timeoutSeconds > 0 && Clock::now() >= deadline; };
    int status = 0;
    for (;;) {
        if (outputFd >= 0) {
            pollfd poller{outputFd, POLLIN, 0};
            if (::poll(&poller, 1, 100) > 0) {
                readOutputChunk(outputFd, *output);
            }
        }
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // What it wrote just before it ended is still in the pipe; a
            // helper it left behind may write on, so the limits still hold.
            std::size_t drained = 0;
            while (outputFd >= 0 && drained < kOutputCap && !pastDeadline()) {
                pollfd poller{outputFd, POLLIN, 0};
                if (::poll(&poller, 1, 0) <= 0 || !readOutputChunk(outputFd, *output)) {
                    break;
                }
                drained += 4096;
            }
            break;
        }
        if (done < 0 && errno != EINTR) {
            result.exitCode = kCannotStart;
            return result;
        }
        if (pastDeadline()) {
            ::kill(-pid, SIGKILL);  // the whole group: archivers start helpers
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        if (outputFd < 0) {
            const timespec pause{0, 20'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }
    if (outputFd >= 0) {
        ::close(outputFd);
    }
    result.exitCode = exitCodeOf(status);
    return result;
}

}  // namespace

ProgramResult runProgram(const ProgramStart& start) {
    if (start.arguments.empty()) {
        return {};
    }
    std::vector<std::string> storage;
    ChildPlan plan = planFor(start, storage);
    plan.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = startChild(plan);
    if (plan.devNull >= 0) {
        ::close(plan.devNull);
    }
    if (pid < 0) {
        return {};
    }
    return waitForChild(pid, start.timeoutSeconds, -1, nullptr);
}

ProgramResult runCapturingOutput(const ProgramStart& start, std::string& output) {
    output.clear();
    if (start.arguments.empty()) {
        return {};
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return {};
    }
    std::vector<std::string> storage;
    ChildPlan plan = planFor(start, storage);
    plan.ownStreams = true;
    plan.outputFd = pipeFds[1];
    plan.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = startChild(plan);
    ::close(pipeFds[1]);
    if (plan.devNull >= 0) {
        ::close(plan.devNull);
    }
    if (pid < 0) {
        ::close(pipeFds[0]);
        return {};
    }
    return waitForChild(pid, start.timeoutSeconds, pipeFds[0], &output);
}

bool startDetached(const ProgramStart& start) {
    if (start.arguments.empty()) {
        return false;
    }
    std::vector<std::string> storage;
    ChildPlan plan = planFor(start, storage);
    plan.ownStreams = true;
    plan.newSession = true;
    plan.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // A middle child starts the program and ends at once, so the program is
    // adopted by init and never becomes our zombie.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(report[0]);
        const pid_t pid = startChild(plan);
        const char started = pid > 0 ? 1 : 0;
        [[maybe_unused]] auto ignored = ::write(report[1], &started, 1);
        ::_exit(0);
    }
    ::close(report[1]);
    if (plan.devNull >= 0) {
        ::close(plan.devNull);
    }
    char started = 0;
    const bool reported = middle > 0 && ::read(report[0], &started, 1) == 1;
    ::close(report[0]);
    if (middle > 0) {
        ::waitpid(middle, nullptr, 0);
    }
    return reported && started == 1;
}

}  // namespace quorbel::platform
