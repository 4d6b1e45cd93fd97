#include "platform/archives/archive_reader.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace quorbel::platform {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// The error number the library gives for bytes no format knows (its own
// ARCHIVE_ERRNO_FILE_FORMAT on this system, which its public header does
// not name).
constexpr int kUnknownFormat = EILSEQ;
// How many data blocks pass between two questions whether to stop.
constexpr unsigned kBlocksBetweenStops = 32;

// An archive the library reads from a regular file opened here: a FIFO or
// a device is never opened for reading (it could block for ever), and the
// descriptor lives exactly as long as the reader.
class Reader {
  public:
    // `raw`: the file's bytes after its compression is undone, as one
    // member, whatever they hold.
    explicit Reader(const std::string& path, bool raw = false) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            error_ = std::string("cannot be opened: ") + std::strerror(errno);
            return;
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            error_ = "is no regular file";
            return;
        }
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        archive_ = archive_read_new();
        if (archive_ == nullptr) {
            error_ = "out of memory";
            return;
        }
        if (raw) {
            archive_read_support_format_raw(archive_);
            enableFilters();
        } else {
            enableFormats();
        }
        if (archive_read_open_fd(archive_, fd_, kBlockSize) != ARCHIVE_OK) {
            error_ = textOf(archive_);
            archive_read_free(archive_);
            archive_ = nullptr;
        }
    }
    ~Reader() {
        if (archive_ != nullptr) {
            archive_read_free(archive_);
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    archive* get() const { return archive_; }
    const std::string& openError() const { return error_; }

    // Whether the last eight bytes are this CRC-32 and length (little end
    // first), as a gzip file of one member ends.
    bool gzipTrailerMatches(std::uint32_t crc, std::uint32_t length) const {
        struct stat status {};
        std::array<unsigned char, 8> tail{};
        if (::fstat(fd_, &status) != 0 || status.st_size < 8 ||
            ::pread(fd_, tail.data(), tail.size(), status.st_size - 8) != 8) {
            return false;
        }
        const auto word = [&tail](std::size_t at) {
            return static_cast<std::uint32_t>(tail[at]) |
                   (static_cast<std::uint32_t>(tail[at + 1]) << 8) |
                   (static_cast<std::uint32_t>(tail[at + 2]) << 16) |
                   (static_cast<std::uint32_t>(tail[at + 3]) << 24);
        };
        return word(0) == crc && word(4) == length;
    }

    // Whether the file ends in a zip's end-of-central-directory record (at
    // most a comment of 65535 bytes after it). The library reads a zip
    // without one member by member from the front, so a truncated upload
    // would otherwise pass as whole.
    bool zipEndPresent() const {
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            return false;
        }
        constexpr off_t kMostTail = 22 + 65535;
        const off_t start = std::max<off_t>(0, status.st_size - kMostTail);
        std::string tail(static_cast<std::size_t>(status.st_size - start), '\0');
        const ssize_t got = ::pread(fd_, tail.data(), tail.size(), start);
        if (got < 22) {
            return false;
        }
        tail.resize(static_cast<std::size_t>(got));
        return tail.rfind(std::string_view("PK\x05\x06", 4)) != std::string::npos;
    }

    static std::string textOf(archive* a) {
        const char* text = archive_error_string(a);
        return text != nullptr ? text : "unknown error";
    }

  private:
    // Only the formats that read from the archive alone (an mtree manifest
    // would name files on this machine), and only the filters built into
    // the library (the others start an outside program).
    void enableFormats() {
        archive_read_support_format_7zip(archive_);
        archive_read_support_format_cab(archive_);
        archive_read_support_format_cpio(archive_);
        archive_read_support_format_iso9660(archive_);
        archive_read_support_format_lha(archive_);
        archive_read_support_format_rar(archive_);
        archive_read_support_format_rar5(archive_);
        archive_read_support_format_tar(archive_);
        archive_read_support_format_zip(archive_);
        enableFilters();
    }

    void enableFilters() {
        archive_read_support_filter_gzip(archive_);
        archive_read_support_filter_bzip2(archive_);
        archive_read_support_filter_xz(archive_);
        archive_read_support_filter_lzma(archive_);
        archive_read_support_filter_zstd(archive_);
        archive_read_support_filter_compress(archive_);
        archive_read_support_filter_lzip(archive_);
    }

    int fd_ = -1;
    archive* archive_ = nullptr;
    std::string error_;
};

ArchiveFormat formatOf(int code) {
    switch (code & ARCHIVE_FORMAT_BASE_MASK) {
        case ARCHIVE_FORMAT_ZIP:
            return ArchiveFormat::kZip;
        case ARCHIVE_FORMAT_LHA:
            return ArchiveFormat::kLha;
        case ARCHIVE_FORMAT_7ZIP:
            return ArchiveFormat::kSevenZip;
        case ARCHIVE_FORMAT_RAR:
        case ARCHIVE_FORMAT_RAR_V5:
            return ArchiveFormat::kRar;
        case ARCHIVE_FORMAT_TAR:
            return ArchiveFormat::kTar;
        case ARCHIVE_FORMAT_CAB:
            return ArchiveFormat::kCab;
        case ARCHIVE_FORMAT_ISO9660:
            return ArchiveFormat::kIso;
        case ARCHIVE_FORMAT_CPIO:
            return ArchiveFormat::kCpio;
        default:
            return ArchiveFormat::kNone;
    }
}

using Head = std::array<unsigned char, 16>;

// The first bytes of a regular file (fewer when it is shorter); none of a
// FIFO, a device or a file that cannot be opened.
std::size_t readHead(const std::string& path, Head& head) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return 0;
    }
    struct stat status {};
    ssize_t got = 0;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        got = ::read(fd, head.data(), head.size());
    }
    ::close(fd);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// An arj main header begins 0x60 0xEA; an arc member 0x1A and a method
// from 1 to 11 followed by a name of printable characters.
ArchiveFormat ownSignature(const Head& head, std::size_t got) {
    if (got >= 2 && head[0] == 0x60 && head[1] == 0xEA) {
        return ArchiveFormat::kArj;
    }
    if (got >= 3 && head[0] == 0x1A && head[1] >= 1 && head[1] <= 11 && head[2] >= 0x21 &&
        head[2] < 0x7F) {
        return ArchiveFormat::kArc;
    }
    return ArchiveFormat::kNone;
}

// The magic numbers of gzip, compress, bzip2, xz, zstd and lzip.
bool compressedSignature(const Head& head, std::size_t got) {
    const auto starts = [&](std::initializer_list<unsigned char> magic) {
        return got >= magic.size() && std::equal(magic.begin(), magic.end(), head.begin());
    };
    return starts({0x1F, 0x8B}) || starts({0x1F, 0x9D}) || starts({'B', 'Z', 'h'}) ||
           starts({0xFD, '7', 'z', 'X', 'Z', 0x00}) || starts({0x28, 0xB5, 0x2F, 0xFD}) ||
           starts({'L', 'Z', 'I', 'P'});
}

std::string nameOf(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    if (name == nullptr) {
        name = archive_entry_pathname_utf8(entry);
    }
    return name != nullptr ? name : "";
}

bool isRegular(archive_entry* entry) {
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
           archive_entry_symlink(entry) == nullptr;
}

ArchiveError errorFrom(archive* a, ArchiveProblem problem, const std::string& member = {}) {
    ArchiveError error;
    error.problem = problem;
    error.detail = Reader::textOf(a);
    error.member = member;
    if (problem == ArchiveProblem::kDamaged && archive_read_has_encrypted_entries(a) > 0) {
        error.problem = ArchiveProblem::kEncrypted;
    }
    return error;
}

ArchiveError openFailure(const Reader& reader) {
    return {ArchiveProblem::kNotReadable, reader.openError(), {}};
}

// The next member's header: true with `entry` set, false at the end (with
// `error` left alone) or on a problem (with `error` set). A first header
// that no format knows means no archive at all.
bool nextHeader(archive* a, archive_entry*& entry, bool first, ArchiveError& error) {
    const int result = archive_read_next_header(a, &entry);
    if (result == ARCHIVE_OK || result == ARCHIVE_WARN) {
        return true;
    }
    if (result != ARCHIVE_EOF) {
        const bool unknown = first && formatOf(archive_format(a)) == ArchiveFormat::kNone &&
                             archive_errno(a) == kUnknownFormat;
        error = errorFrom(a, unknown ? ArchiveProblem::kNotReadable : ArchiveProblem::kDamaged);
    }
    return false;
}

// The part of a name after a leading "./", with '\' read as '/'.
std::string plainName(std::string name) {
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    while (name.starts_with("./")) {
        name.erase(0, 2);
    }
    return name;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) {
            return false;
        }
    }
    return true;
}

// Which of `names` the member answers to (its index), or -1.
int wantedIndex(archive_entry* entry, const std::vector<std::string>& names) {
    if (!isRegular(entry)) {
        return -1;
    }
    const std::string name = plainName(nameOf(entry));
    if (name.find('/') != std::string::npos) {
        return -1;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (equalsIgnoringCase(name, names[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The member's data into `read`, at most `limit` bytes.
void readData(archive* a, archive_entry* entry, std::size_t limit, MemberRead& read) {
    read.found = true;
    read.name = nameOf(entry);
    read.bytes.clear();
    read.cut = false;
    if (archive_entry_is_encrypted(entry) != 0) {
        read.error = {ArchiveProblem::kEncrypted, "the member is encrypted", read.name};
        return;
    }
    std::array<char, 8192> buffer{};
    for (;;) {
        const la_ssize_t got = archive_read_data(a, buffer.data(), buffer.size());
        if (got < 0) {
            read.error = errorFrom(a, ArchiveProblem::kDamaged, read.name);
            return;
        }
        if (got == 0) {
            return;
        }
        const std::size_t room = limit - read.bytes.size();
        read.bytes.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
        if (static_cast<std::size_t>(got) > room) {
            read.cut = true;
            return;
        }
    }
}

// Reads the current member's data through, handing each block to `use`.
// False with `error` set on a problem.
template <typename Use>
bool readThrough(archive* a, const std::string& member, const StopAsked& stopAsked,
                 ArchiveError& error, Use use) {
    unsigned blocks = 0;
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int result = archive_read_data_block(a, &block, &size, &offset);
        if (result == ARCHIVE_EOF) {
            return true;
        }
        // A bad checksum is only a warning to the library.
        if (result != ARCHIVE_OK) {
            error = errorFrom(a, ArchiveProblem::kDamaged, member);
            return false;
        }
        if (!use(block, size, offset)) {
            return false;
        }
        if (stopAsked && ++blocks % kBlocksBetweenStops == 0 && stopAsked()) {
            error = {ArchiveProblem::kStopped, "stopped", member};
            return false;
        }
    }
}

// A tar ends before its compressed stream does, and the stream's own
// checksum stands at the very end: the whole stream is read through once
// more, as raw bytes, so that the compressor's checksum is checked too.
void checkCompressedStream(const std::string& path, const StopAsked& stopAsked,
                           ArchiveError& error) {
    Reader raw(path, true);
    if (raw.get() == nullptr) {
        error = openFailure(raw);
        return;
    }
    archive_entry* entry = nullptr;
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t length = 0;
    if (!nextHeader(raw.get(), entry, true, error) ||
        !readThrough(raw.get(), {}, stopAsked, error,
                     [&](const void* block, std::size_t size, la_int64_t) {
                         crc = crc32_z(crc, static_cast<const Bytef*>(block), size);
                         length += size;
                         return true;
                     })) {
        return;
    }
    // The library leaves a gzip trailer unchecked: its CRC-32 and length
    // are the last eight bytes of a file of one gzip member.
    if (archive_filter_code(raw.get(), 0) == ARCHIVE_FILTER_GZIP &&
        !raw.gzipTrailerMatches(static_cast<std::uint32_t>(crc),
                                static_cast<std::uint32_t>(length))) {
        error = {ArchiveProblem::kDamaged, "the gzip checksum does not match", {}};
    }
}

// Whether the first MiB of a compressed stream cannot be decompressed.
// Where the library could not find a format in it, that is where it broke.
bool compressedStreamBreaks(const std::string& path) {
    constexpr std::uint64_t kLooked = 1u << 20;
    Reader raw(path, true);
    if (raw.get() == nullptr) {
        return true;
    }
    archive_entry* entry = nullptr;
    ArchiveError error;
    if (!nextHeader(raw.get(), entry, true, error)) {
        return true;
    }
    std::uint64_t seen = 0;
    readThrough(raw.get(), {}, {}, error, [&](const void*, std::size_t size, la_int64_t) {
        seen += size;
        return seen < kLooked;
    });
    return error.failed();
}

struct WriterDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};

std::string resolvedDirectory(const std::string& directory) {
    char* resolved = ::realpath(directory.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string text(resolved);
    std::free(resolved);
    return text;
}

// Writes one regular file or directory member below `root`.
bool writeMember(archive* a, archive* writer, archive_entry* entry, const std::string& root,
                 std::uint64_t mostBytes, const StopAsked& stopAsked, ExtractionReport& report) {
    const std::string name = nameOf(entry);
    const std::string safe = safeMemberPath(name);
    if (safe.empty()) {
        report.skipped++;
        return true;
    }
    std::string plain = plainName(name);
    while (plain.ends_with('/')) {
        plain.pop_back();
    }
    if (safe != plain) {
        report.renamed++;
    }
    const bool directory = archive_entry_filetype(entry) == AE_IFDIR;
    if (!directory && archive_entry_is_encrypted(entry) != 0) {
        report.error = {ArchiveProblem::kEncrypted, "the member is encrypted", name};
        return false;
    }
    archive_entry_set_pathname(entry, (root + "/" + safe).c_str());
    // Without a size the library never stretches a file to what its header
    // claims: only the bytes written are there.
    archive_entry_unset_size(entry);
    archive_entry_set_perm(entry, directory ? 0700 : 0600);
    if (archive_write_header(writer, entry) < ARCHIVE_WARN) {
        report.error = {ArchiveProblem::kWriteFailed, Reader::textOf(writer), name};
        return false;
    }
    if (!directory) {
        report.files++;
        const bool written = readThrough(
            a, name, stopAsked, report.error,
            [&](const void* block, std::size_t size, la_int64_t offset) {
                report.bytes += size;
                if (mostBytes != 0 && report.bytes > mostBytes) {
                    report.error = {
                        ArchiveProblem::kOverLimit,
                        "more than " + std::to_string(mostBytes >> 20) + " MiB would be written",
                        name};
                    return false;
                }
                if (archive_write_data_block(writer, block, size, offset) < ARCHIVE_WARN) {
                    report.error = {ArchiveProblem::kWriteFailed, Reader::textOf(writer), name};
                    return false;
                }
                return true;
            });
        if (!written) {
            return false;
        }
    }
    if (archive_write_finish_entry(writer) < ARCHIVE_WARN) {
        report.error = {ArchiveProblem::kWriteFailed, Reader::textOf(writer), name};
        return false;
    }
    return true;
}

}  // namespace

bool readInProcess(ArchiveFormat format) {
    return format != ArchiveFormat::kNone && format != ArchiveFormat::kArj &&
           format != ArchiveFormat::kArc;
}

ArchiveFormat probeArchive(const std::string& path) {
    Head head{};
    const std::size_t got = readHead(path, head);
    const ArchiveFormat own = ownSignature(head, got);
    if (own != ArchiveFormat::kNone) {
        return own;
    }
    ArchiveFormat format = ArchiveFormat::kNone;
    {
        Reader reader(path);
        if (reader.get() != nullptr) {
            archive_entry* entry = nullptr;
            archive_read_next_header(reader.get(), &entry);
            format = formatOf(archive_format(reader.get()));
        }
    }
    if (format == ArchiveFormat::kNone && compressedSignature(head, got) &&
        compressedStreamBreaks(path)) {
        return ArchiveFormat::kBrokenStream;
    }
    return format;
}

ArchiveListing listArchive(const std::string& path, std::size_t most) {
    ArchiveListing listing;
    Reader reader(path);
    if (reader.get() == nullptr) {
        listing.error = openFailure(reader);
        return listing;
    }
    archive_entry* entry = nullptr;
    while (nextHeader(reader.get(), entry, listing.members.empty(), listing.error)) {
        if (listing.members.size() == most) {
            listing.more = true;
            break;
        }
        ArchiveMember member;
        member.name = nameOf(entry);
        member.size =
            static_cast<std::uint64_t>(std::max<la_int64_t>(0, archive_entry_size(entry)));
        member.directory = archive_entry_filetype(entry) == AE_IFDIR;
        member.regular = isRegular(entry);
        member.encrypted = archive_entry_is_encrypted(entry) != 0;
        if (archive_entry_mtime_is_set(entry) != 0) {
            const std::time_t when = archive_entry_mtime(entry);
            std::tm local{};
            if (::localtime_r(&when, &local) != nullptr) {
                member.dated = true;
                member.year = local.tm_year + 1900;
                member.month = local.tm_mon + 1;
                member.day = local.tm_mday;
                member.hour = local.tm_hour;
                member.minute = local.tm_min;
            }
        }
        listing.members.push_back(std::move(member));
    }
    return listing;
}

MemberRead readTopLevelMember(const std::string& path, const std::vector<std::string>& names,
                              std::size_t limit) {
    MemberRead best;
    int bestIndex = INT_MAX;
    Reader reader(path);
    if (reader.get() == nullptr) {
        best.error = openFailure(reader);
        return best;
    }
    archive_entry* entry = nullptr;
    bool first = true;
    ArchiveError error;
    while (nextHeader(reader.get(), entry, first, error)) {
        first = false;
        const int index = wantedIndex(entry, names);
        if (index < 0 || index >= bestIndex) {
            continue;
        }
        MemberRead read;
        readData(reader.get(), entry, limit, read);
        best = std::move(read);
        bestIndex = index;
        if (index == 0 || best.error.failed()) {
            return best;
        }
    }
    // A damaged archive after the member was read still gave the member.
    if (!best.found) {
        best.error = error;
    }
    return best;
}

ArchiveCheck checkArchive(const std::string& path, const StopAsked& stopAsked) {
    ArchiveCheck check;
    Reader reader(path);
    if (reader.get() == nullptr) {
        check.error = openFailure(reader);
        return check;
    }
    archive_entry* entry = nullptr;
    while (nextHeader(reader.get(), entry, check.members == 0, check.error)) {
        check.members++;
        const std::string name = nameOf(entry);
        if (archive_entry_is_encrypted(entry) != 0) {
            check.error = {ArchiveProblem::kEncrypted, "the member is encrypted", name};
            return check;
        }
        if (!readThrough(reader.get(), name, stopAsked, check.error,
                         [](const void*, std::size_t, la_int64_t) { return true; })) {
            return check;
        }
    }
    if (!check.error.failed() && archive_filter_count(reader.get()) > 1) {
        checkCompressedStream(path, stopAsked, check.error);
    }
    if (!check.error.failed() && formatOf(archive_format(reader.get())) == ArchiveFormat::kZip &&
        !reader.zipEndPresent()) {
        check.error = {ArchiveProblem::kDamaged,
                       "the central directory at the end is missing (truncated?)",
                       {}};
    }
    return check;
}

ExtractionReport extractSafely(const std::string& path, const std::string& directory,
                               std::uint64_t mostBytes, const StopAsked& stopAsked) {
    ExtractionReport report;
    const std::string root = resolvedDirectory(directory);
    if (root.empty()) {
        report.error = {
            ArchiveProblem::kWriteFailed, "the directory " + directory + " is not there", {}};
        return report;
    }
    Reader reader(path);
    if (reader.get() == nullptr) {
        report.error = openFailure(reader);
        return report;
    }
    const std::unique_ptr<archive, WriterDeleter> writer(archive_write_disk_new());
    // The names are relative below `root` by now; the library refuses ".."
    // and any link on the way once more, and replaces nothing.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_NO_OVERWRITE);
    archive_entry* entry = nullptr;
    bool first = true;
    while (nextHeader(reader.get(), entry, first, report.error)) {
        first = false;
        const auto type = archive_entry_filetype(entry);
        if (!(isRegular(entry) || type == AE_IFDIR)) {
            report.skipped++;
            continue;
        }
        if (!writeMember(reader.get(), writer.get(), entry, root, mostBytes, stopAsked, report)) {
            break;
        }
    }
    return report;
}

std::string safeMemberPath(const std::string& name) {
    std::string safe;
    const std::string plain = plainName(name);
    std::size_t start = 0;
    while (start <= plain.size()) {
        const std::size_t end = std::min(plain.find('/', start), plain.size());
        std::string part = plain.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == "." || part == "..") {
            continue;
        }
        for (char& c : part) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                c = '_';
            }
        }
        if (!safe.empty()) {
            safe += '/';
        }
        safe += part;
    }
    return safe;
}

}  // namespace quorbel::platform
