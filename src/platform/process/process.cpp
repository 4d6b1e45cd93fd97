#include "platform/process/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/process/child_groups.hpp"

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
    rlim_t fileSizeLimit = 0;  // 0: none
};

constexpr int kExecFailed = 127;

// The signals whose handlers end this program (and its outside programs):
// held back while a child is made and entered, so that none is missed.
sigset_t terminatingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        sigaddset(&set, signal);
    }
    return set;
}

[[noreturn]] void runChild(const ChildPlan& plan, int reportFd) {
    // The program starts with the signals' own actions and nothing blocked
    // (a background thread that starts it blocks them for itself).
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) {
        ::sigaction(signal, &standard, nullptr);
    }
    sigset_t nothing;
    sigemptyset(&nothing);
    ::sigprocmask(SIG_SETMASK, &nothing, nullptr);
    if (plan.fileSizeLimit > 0) {
        const rlimit size{plan.fileSizeLimit, plan.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    }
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
    const sigset_t held = terminatingSignals();
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &held, &previous);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        runChild(plan, report[1]);
    }
    ::close(report[1]);
    const bool grouped = pid > 0 && !plan.newSession && plan.ownGroup;
    if (grouped) {
        // Also set the group from here, so a kill of the group cannot race
        // the child's own setpgid; and enter it before a signal can come.
        ::setpgid(pid, pid);
        rememberChildGroup(pid);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0) {
        ::close(report[0]);
        return -1;
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got > 0) {
        ::waitpid(pid, nullptr, 0);
        if (grouped) {
            forgetChildGroup(pid);
        }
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

std::uint64_t freeBytes(const std::string& directory, bool& known) {
    struct statvfs info {};
    known = ::statvfs(directory.c_str(), &info) == 0;
    return known ? static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize : 0;
}

// The write bound of one run: the limit that applies and the free space it
// is measured from.
struct BoundWatch {
    bool active = false;
    std::string directory;
    std::uint64_t freeAtStart = 0;
    std::uint64_t limit = 0;

    // Where the program writes: its working directory, looked through for
    // a file stopped at the limit.
    std::string writtenIn;

    BoundWatch(const WriteBound& bound, std::string workingDirectory)
        : writtenIn(std::move(workingDirectory)) {
        if (bound.directory.empty() || bound.mostBytes == 0) {
            return;
        }
        active = true;
        directory = bound.directory;
        bool known = false;
        freeAtStart = freeBytes(directory, known);
        limit = known ? std::min(bound.mostBytes, freeAtStart - freeAtStart / 8) : bound.mostBytes;
        limit = std::max<std::uint64_t>(limit, 1);
    }

    bool exceeded() const {
        if (!active) {
            return false;
        }
        bool known = false;
        const std::uint64_t now = freeBytes(directory, known);
        return known && now < freeAtStart && freeAtStart - now >= limit;
    }

    // A file that grew to the limit was stopped there (its writer got
    // SIGXFSZ), even when the script that ran the writer went on and ended
    // well, and whatever else on the disk freed space meanwhile. Only the
    // program's own working directory is looked through (a fresh temporary
    // directory for the archivers), and only its first files: never a
    // shared directory's whole tree.
    bool fileStoppedAtLimit() const {
        if (!active || writtenIn.empty()) {
            return false;
        }
        constexpr int kMostLookedAt = 4096;
        int lookedAt = 0;
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(
                 writtenIn, std::filesystem::directory_options::skip_permission_denied, error);
             !error && entry != std::filesystem::recursive_directory_iterator() &&
             lookedAt++ < kMostLookedAt;
             entry.increment(error)) {
            std::error_code sizeError;
            if (entry->is_regular_file(sizeError) && !entry->is_symlink(sizeError) &&
                entry->file_size(sizeError) >= limit && !sizeError) {
                return true;
            }
        }
        return false;
    }
};

// How often a wait looks at its limits and at the caller's wish to stop.
constexpr int kCheckEveryMs = 100;

// Sleeps until the child ends (its pidfd becomes readable), its output has
// something to read, or the time to look at the limits again comes. Without
// a pidfd (a kernel that has none), the child's end is looked for in short
// steps instead.
void waitForActivity(int pidFd, int outputFd) {
    pollfd watched[2];
    nfds_t count = 0;
    if (pidFd >= 0) {
        watched[count++] = {pidFd, POLLIN, 0};
    }
    if (outputFd >= 0) {
        watched[count++] = {outputFd, POLLIN, 0};
    }
    const int timeout = pidFd >= 0 ? kCheckEveryMs : 20;
    ::poll(watched, count, timeout);
}

// Waits for the child, reading its output from `outputFd` when that is not
// -1; ends its process group when the time limit passes, when the caller
// asks to stop or when the write bound is reached. The limits are checked
// after every read: a program that never stops printing is ended all the
// same.
ProgramResult waitForChild(pid_t pid, const ProgramStart& start, const BoundWatch& bound,
                           int outputFd, std::string* output) {
    ProgramResult result;
    result.started = true;
    result.writeLimit = bound.limit;
    const int timeoutSeconds = start.timeoutSeconds;
    const auto began = Clock::now();
    const auto deadline = began + std::chrono::seconds(timeoutSeconds);
    const auto pastDeadline = [&] { return timeoutSeconds > 0 && Clock::now() >= deadline; };
    const auto endGroup = [&](bool& why) {
        ::kill(-pid, SIGKILL);  // the whole group: archivers start helpers
        ::kill(pid, SIGKILL);
        why = true;
    };
    int status = 0;
    // glibc 2.36 declares pidfd_open without C linkage: the system call.
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    for (;;) {
        waitForActivity(pidFd, outputFd);
        if (outputFd >= 0) {
            pollfd poller{outputFd, POLLIN, 0};
            if (::poll(&poller, 1, 0) > 0) {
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
            if (pidFd >= 0) {
                ::close(pidFd);
            }
            forgetChildGroup(pid);
            result.exitCode = kCannotStart;
            return result;
        }
        if (pastDeadline()) {
            endGroup(result.timedOut);
        } else if (start.stopRequested && start.stopRequested()) {
            endGroup(result.stopped);
        } else if (bound.exceeded()) {
            endGroup(result.overLimit);
        }
        if (result.cutShort()) {
            ::waitpid(pid, &status, 0);
            break;
        }
    }
    if (pidFd >= 0) {
        ::close(pidFd);
    }
    forgetChildGroup(pid);
    if (outputFd >= 0) {
        ::close(outputFd);
    }
    // A file that would grow beyond the bound ends the program (or a helper
    // a script ran, which the script may not tell) with SIGXFSZ: whatever
    // the exit code, a run that reached its bound wrote less than it meant.
    const bool sizeSignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    if (bound.active && !result.cutShort() &&
        (sizeSignal || bound.exceeded() || bound.fileStoppedAtLimit())) {
        result.overLimit = true;
    }
    result.seconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count());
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
    const BoundWatch bound(start.writeBound, start.workingDirectory);
    plan.fileSizeLimit = bound.active ? static_cast<rlim_t>(bound.limit) : 0;
    plan.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = startChild(plan);
    if (plan.devNull >= 0) {
        ::close(plan.devNull);
    }
    if (pid < 0) {
        return {};
    }
    return waitForChild(pid, start, bound, -1, nullptr);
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
    return waitForChild(pid, start, BoundWatch(WriteBound{}, {}), pipeFds[0], &output);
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
