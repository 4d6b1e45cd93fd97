// Archives read in the process through libarchive: what a file's bytes say
// it is, its members, one small member read into memory, every member read
// through to check it, and a safe extraction into a directory. Uploads are
// outside input: no function here follows a name of a member anywhere but
// into memory or below the directory it is given, and every read is capped.
// The results are plain records; what they mean to the sysop is for the
// caller to say.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorbel::platform {

// What an archive is by its contents. kArj and kArc are known by their own
// signatures only: the library reads neither.
enum class ArchiveFormat : std::uint8_t {
    kNone,  // no archive, or none the program knows
    kZip,
    kLha,
    kArj,
    kArc,
    kSevenZip,
    kRar,
    kTar,
    kCab,
    kIso,
    kCpio,
    // A compressed stream that breaks before its first member could be
    // read (a damaged .TGZ): an archive whose damage is worth telling.
    kBrokenStream,
};

// True for the formats the library reads (all but kNone, kArj and kArc).
bool readInProcess(ArchiveFormat format);

// Looks at the first bytes of the file (a missing or unreadable file, an
// empty one and a directory are kNone).
ArchiveFormat probeArchive(const std::string& path);

// Why a read stopped before the end.
enum class ArchiveProblem : std::uint8_t {
    kNone,
    kNotReadable,  // cannot be opened, or not an archive the library reads
    kDamaged,      // truncated, a bad checksum, a header that makes no sense
    kEncrypted,    // a member that needs a password (never asked for)
    kOverLimit,    // more than the caller allowed
    kUnsafeName,   // a member that would land outside the directory
    kWriteFailed,  // the extraction could not write a file
    kStopped,      // the caller asked to stop
};

// The problem and the library's own words on it ("Truncated input file").
struct ArchiveError {
    ArchiveProblem problem = ArchiveProblem::kNone;
    std::string detail;
    std::string member;  // the member it concerns, when one does
    bool failed() const { return problem != ArchiveProblem::kNone; }
};

// Asked between blocks while a long read runs: true stops it (kStopped).
using StopAsked = std::function<bool()>;

struct ArchiveMember {
    std::string name;  // as the archive stores it, bytes unchanged
    std::uint64_t size = 0;
    bool directory = false;
    bool regular = false;  // a plain file (not a link, device, FIFO or directory)
    bool encrypted = false;
    bool dated = false;  // the local date and time below are known
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

struct ArchiveListing {
    std::vector<ArchiveMember> members;  // at most `most`
    bool more = false;                   // there were more than `most`
    ArchiveError error;                  // why the listing ended early
};

// The members in the archive's order, at most `most` of them.
ArchiveListing listArchive(const std::string& path, std::size_t most);

// One member found and read into memory.
struct MemberRead {
    bool found = false;
    std::string name;   // the member's name as stored
    std::string bytes;  // at most `limit` bytes of it
    bool cut = false;   // the member was longer than `limit`
    ArchiveError error;
};

// The first regular member at the archive's top level whose name equals
// one of `names` without regard to case; an earlier name of `names` wins
// over a later one wherever it stands. At most `limit` bytes are read.
MemberRead readTopLevelMember(const std::string& path, const std::vector<std::string>& names,
                              std::size_t limit);

// Reads every member's data through (the library checks the checksums it
// knows) and tells the first problem.
struct ArchiveCheck {
    std::uint64_t members = 0;
    ArchiveError error;
};
ArchiveCheck checkArchive(const std::string& path, const StopAsked& stopAsked = {});

// Writes the regular files and directories of the archive below
// `directory` (which must exist). A member's name is made safe first: a
// leading '/', "." and ".." parts are dropped and control characters become
// '_', so that its contents still reach the directory; links, devices and
// FIFOs are never made, only counted. The library's own guards
// (no "..", no link followed) hold as well. At most `mostBytes` are written
// (0: no limit). A file that would replace an earlier one is refused.
struct ExtractionReport {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    std::uint64_t renamed = 0;  // members whose names were made safe
    std::uint64_t skipped = 0;  // links, devices, FIFOs: not made
    ArchiveError error;
};
ExtractionReport extractSafely(const std::string& path, const std::string& directory,
                               std::uint64_t mostBytes, const StopAsked& stopAsked = {});

// The member name made safe for extraction as extractSafely does; empty
// when nothing is left of it.
std::string safeMemberPath(const std::string& name);

}  // namespace quorbel::platform
