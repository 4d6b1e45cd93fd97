/*
 * Finds the processes that hold one file, known by device and inode, open for writing. writersOf
 * walks the numeric entries of /proc. holdsForWriting stats each descriptor of a process to find
 * the file, and openForWriting reads that descriptor's access mode from its fdinfo. nobodyWrites
 * asks the kernel first through a read lease and walks /proc only when no lease can be taken.
 * describeWriters turns the list into text for a message.
 */
#include "platform/files/lists/file_writers.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace quorbel::platform {

namespace {

// An empty name is not a number, and only all-digit names pass, which leaves out /proc entries
// such as "self".
bool isNumber(const char* text) {
    if (*text == '\0') {
        return false;
    }
    for (; *text != '\0'; ++text) {
        if (std::isdigit(static_cast<unsigned char>(*text)) == 0) {
            return false;
        }
    }
    return true;
}

// A small /proc file, whole (they are a few hundred bytes).
std::string procText(const std::string& path) {
    // An open or read failure gives empty or partial text, which callers read as no flags or no
    // name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// The descriptor's open flags from its fdinfo ("flags:\t0100001").
bool openForWriting(const std::string& pidDirectory, const char* fd) {
    const std::string info = procText(pidDirectory + "/fdinfo/" + fd);
    const auto at = info.find("flags:");
    if (at == std::string::npos) {
        return false;
    }
    // fdinfo gives the flags in octal: "0100001" masked with O_ACCMODE leaves 1, which is
    // O_WRONLY.
    const long flags = std::strtol(info.c_str() + at + 6, nullptr, 8);
    const long access = flags & O_ACCMODE;
    return access == O_WRONLY || access == O_RDWR;
}

bool holdsForWriting(const std::string& pidDirectory, std::uint64_t device, std::uint64_t inode) {
    DIR* fds = ::opendir((pidDirectory + "/fd").c_str());
    if (fds == nullptr) {
        return false;  // gone, or another user's
    }
    bool holds = false;
    while (const dirent* entry = ::readdir(fds)) {
        if (!isNumber(entry->d_name)) {
            continue;
        }
        struct stat info {};
        // Through the descriptor's link: the file itself, also when its
        // name is gone.
        if (::fstatat(::dirfd(fds), entry->d_name, &info, 0) != 0 ||
            static_cast<std::uint64_t>(info.st_dev) != device ||
            static_cast<std::uint64_t>(info.st_ino) != inode) {
            continue;
        }
        // Only the first descriptor found writing is needed, so a process is listed once.
        if (openForWriting(pidDirectory, entry->d_name)) {
            holds = true;
            break;
        }
    }
    ::closedir(fds);
    return holds;
}

}  // namespace

std::vector<FileWriter> writersOf(std::uint64_t device, std::uint64_t inode) {
    std::vector<FileWriter> writers;
    DIR* processes = ::opendir("/proc");
    // Without /proc the list is empty, which nobodyWrites takes as nobody writing.
    if (processes == nullptr) {
        return writers;
    }
    while (const dirent* entry = ::readdir(processes)) {
        if (!isNumber(entry->d_name)) {
            continue;
        }
        const std::string directory = std::string("/proc/") + entry->d_name;
        if (holdsForWriting(directory, device, inode)) {
            std::string command = procText(directory + "/comm");
            while (!command.empty() && command.back() == '\n') {
                command.pop_back();
            }
            // Anyone may name a process: its name is shown, never obeyed.
            for (char& c : command) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20 || byte == 0x7f) {
                    c = '?';
                }
            }
            // The directory name is all digits, so atoi gives the pid.
            writers.push_back({std::atoi(entry->d_name), command});
        }
    }
    ::closedir(processes);
    return writers;
}

bool nobodyWrites(int readOnlyFd, std::uint64_t device, std::uint64_t inode) {
    if (::fcntl(readOnlyFd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(readOnlyFd, F_SETLEASE, F_UNLCK);
        return true;
    }
    // Any other failure, such as not owning the file, leaves the answer to the /proc walk.
    if (errno == EAGAIN) {
        return false;
    }
    return writersOf(device, inode).empty();
}

std::string describeWriters(const std::vector<FileWriter>& writers) {
    if (writers.empty()) {
        return "a process this user cannot look into";
    }
    std::string text;
    for (const FileWriter& writer : writers) {
        // Commas go only between entries, with none after the last.
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(writer.pid) + " (" + writer.command + ")";
    }
    return text;
}

}  // namespace quorbel::platform
