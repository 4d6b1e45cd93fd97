// Which processes hold a file open for writing: a BBS may keep files.bbs
// open while it writes an upload's lines, also after a save has put a new
// list in its place. Linux shows every open descriptor under /proc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorbel::platform {

struct FileWriter {
    int pid = 0;
    std::string command;  // the process's name, as /proc shows it
};

// The processes that hold the file (device and inode) open for writing, as
// far as this user may look into them; a process that cannot be looked into
// is not counted.
std::vector<FileWriter> writersOf(std::uint64_t device, std::uint64_t inode);

// Whether nobody holds the file open for writing; `readOnlyFd` is the file,
// opened for reading only. The kernel answers for every process at once
// where it can: a read lease is granted only on a file that nobody has open
// for writing, and is given back at once. Where no lease can be taken (not
// the file's owner, a file system without leases), /proc is asked as
// writersOf does.
bool nobodyWrites(int readOnlyFd, std::uint64_t device, std::uint64_t inode);

// "1234 (bbsd)", "1234 (bbsd), 99 (tosser)"; for none (processes this
// user cannot look into), says so.
std::string describeWriters(const std::vector<FileWriter>& writers);

}  // namespace quorbel::platform
