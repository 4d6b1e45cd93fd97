// Who holds a list open for writing: asked of the kernel through a read
// lease, and of /proc for the names.
#include "platform/files/lists/file_writers.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/temp_tree.hpp"

namespace quorbel::platform {
namespace {

// Owns one descriptor opened with the given flags and closes it on destruction. fd is negative if
// open failed, and copying is deleted so the descriptor is closed only once.
struct OpenFile {
    explicit OpenFile(const std::string& path, int flags) : fd(::open(path.c_str(), flags)) {}
    ~OpenFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

TEST(FileWriters, AWriterIsSeenUntilItClosesAlsoWhenTheNameIsGone) {
    testing::TempTree tree;
    tree.write("files.bbs", "A.ZIP one\n");
    const std::string path = tree.path("files.bbs");
    const OpenFile reader(path, O_RDONLY);
    ASSERT_GE(reader.fd, 0);
    struct stat info {};
    ASSERT_EQ(::fstat(reader.fd, &info), 0);
    // The list is named by device and inode rather than by path, so it can still be asked about
    // after its name is unlinked.
    const auto device = static_cast<std::uint64_t>(info.st_dev);
    const auto inode = static_cast<std::uint64_t>(info.st_ino);

    // With only a read-only descriptor open, nobody writes and writersOf finds no process.
    EXPECT_TRUE(nobodyWrites(reader.fd, device, inode));
    EXPECT_TRUE(writersOf(device, inode).empty());
    {
        const OpenFile appender(path, O_WRONLY | O_APPEND);
        ASSERT_GE(appender.fd, 0);
        // The appender's descriptor stays open after the unlink, so the file lives on without a
        // name. writersOf must still find this process as its single writer, and describeWriters
        // gives the pid followed by the command in parentheses.
        ASSERT_EQ(::unlink(path.c_str()), 0) << "a replaced list has no name";
        EXPECT_FALSE(nobodyWrites(reader.fd, device, inode));
        const std::vector<FileWriter> writers = writersOf(device, inode);
        ASSERT_EQ(writers.size(), 1u);
        EXPECT_EQ(writers[0].pid, ::getpid());
        EXPECT_EQ(describeWriters(writers),
                  std::to_string(::getpid()) + " (" + writers[0].command + ")");
    }
    // Both checks run after the appender's scope has closed its descriptor; each must again report
    // no writer.
    EXPECT_TRUE(nobodyWrites(reader.fd, device, inode)) << "and the lease was given back";
    EXPECT_TRUE(nobodyWrites(reader.fd, device, inode));
    EXPECT_EQ(describeWriters({}), "a process this user cannot look into");
}

}  // namespace
}  // namespace quorbel::platform
