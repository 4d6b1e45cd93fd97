/*
 * Turns a BBS's own area file into an AreaTable of names, titles, download directories and list
 * paths. loadAreas clears the table, reads the whole file named by sysinfo through the drive map,
 * and hands the bytes to one of four parsers chosen by BBS_TYPE. Three of the parsers read
 * fixed-layout binary records; the generic one reads a text list headed by an AREACOUNT line. The
 * Lora and SBBS parsers make their paths absolute with resolveAreaPath against BBSdir, while
 * Maximus and generic paths are kept as written. Every parser's result then passes
 * dropDamagedAreas.
 */
#include "core/area_loaders.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel {

namespace {

// Maximus records are always read 800 bytes at a time, while the step from one record to the next
// comes from the file's own header (see parseMaximusAreas).
constexpr std::size_t kMaximusRecordRead = 800;
// Lora and SBBS records have these fixed sizes; bytes left over after the last complete record are
// not read.
constexpr std::size_t kLoraRecordLength = 640;
constexpr std::size_t kSbbsRecordLength = 253;

// A NUL-terminated text at `offset` of a record; a text without its NUL ends
// at the record's end. Cut to `limit` characters.
std::string recordText(std::string_view record, std::size_t offset, std::size_t limit) {
    // An offset past the record's end gives an empty text rather than an out-of-range substr.
    if (offset >= record.size()) {
        return {};
    }
    std::string_view text = record.substr(offset);
    // find gives npos when there is no NUL, and substr(0, npos) keeps the whole rest: the bytes A,
    // B, NUL, C at offset 0 yield AB.
    text = text.substr(0, text.find('\0'));
    return std::string(text.substr(0, limit));
}

std::string recordText(std::string_view record, std::size_t offset) {
    // Area texts are held to kAreaTextLength, 79 characters.
    return recordText(record, offset, kAreaTextLength);
}

void removeTrailingSeparator(std::string& path) {
    // A path of one character is left alone, so a root such as / stays a path.
    if (path.size() > 1 && platform::isSeparator(path.back())) {
        path.pop_back();
    }
}

// The download directory of a Lora or SBBS record.
std::string resolvedDirectory(std::string_view record, std::size_t offset,
                              std::string_view bbsDir) {
    std::string directory = recordText(record, offset);
    removeTrailingSeparator(directory);
    resolveAreaPath(directory, bbsDir);
    return directory;
}

std::string resolvedList(std::string text, std::string_view bbsDir) {
    // An empty list text stays empty, which leaves the area on its default list in the download
    // directory.
    resolveAreaPath(text, bbsDir);
    return text;
}

std::uint16_t readU16(std::string_view bytes, std::size_t offset) {
    // Little-endian: the bytes 0x20 then 0x03 read as 0x0320, which is 800. The caller must make
    // sure that offset + 1 lies inside bytes.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// Every complete record of a file of fixed-length records.
template <typename Fill>
AreaTable parseFixedRecords(std::string_view bytes, std::size_t length, Fill fill) {
    AreaTable areas;
    // Record k is taken only when it ends inside the bytes: 1300 bytes of 640-byte records give k
    // = 0 and 1, and the last 20 bytes are ignored. k is passed to fill so that a loader can
    // number areas by position.
    for (std::size_t k = 0; (k + 1) * length <= bytes.size(); ++k) {
        areas.push_back(fill(bytes.substr(k * length, length), k));
    }
    return areas;
}

bool isAreaBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view skipAreaBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isAreaBlank(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// Consumes the leading blanks and one word, leaving text at the blank after the word or empty; an
// all-blank text yields an empty word.
std::string_view takeWord(std::string_view& text) {
    text = skipAreaBlanks(text);
    std::size_t end = 0;
    while (end < text.size() && !isAreaBlank(text[end])) {
        ++end;
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

std::string_view nextLine(std::string_view& text) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a newline, the last line is taken whole and text becomes empty, which ends the
    // callers' loops. A carriage return stays on the line for lineText to cut off.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// A line's text ends at its first control character (its line end); tabs
// count as blanks.
std::string_view lineText(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() &&
           (static_cast<unsigned char>(line[end]) >= 32 || line[end] == '\t')) {
        ++end;
    }
    return line.substr(0, end);
}

AreaRecord genericArea(std::string_view line) {
    AreaRecord area;
    // Fields are split on blanks in the order name, directory, list, title: UPLOADS /bbs/up/
    // /bbs/up.lst New uploads gives UPLOADS, /bbs/up, /bbs/up.lst and New uploads. The title keeps
    // its inner blanks.
    area.areaName = std::string(takeWord(line).substr(0, kAreaNameLength));
    area.downloadDir = std::string(takeWord(line));
    // The separator is removed before the length cut, so the 79-character limit applies to the
    // path without it.
    removeTrailingSeparator(area.downloadDir);
    area.downloadDir.resize(std::min(area.downloadDir.size(), kAreaTextLength));
    area.listPath = std::string(takeWord(line).substr(0, kAreaTextLength));
    area.areaTitle = std::string(skipAreaBlanks(line).substr(0, kAreaTextLength));
    return area;
}

bool holdsControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// A record whose name or paths hold line feeds and other control characters
// is not an area: the file is damaged or of another BBS type.
void dropDamagedAreas(AreaTable& areas) {
    // Titles are not checked; only the fields used as names and paths decide.
    std::erase_if(areas, [](const AreaRecord& area) {
        return holdsControlCharacter(area.areaName) || holdsControlCharacter(area.downloadDir) ||
               holdsControlCharacter(area.listPath);
    });
}

}  // namespace

void resolveAreaPath(std::string& path, std::string_view bbsDir) {
    // Empty paths, paths starting with /, and paths with a colon as their second character are
    // taken as complete and stay as they are.
    if (path.empty() || path[0] == '/' || (path.size() >= 2 && path[1] == ':')) {
        return;
    }
    // A path rooted by a backslash takes only the first two characters of bbsDir: \FILES with
    // C:\BBS gives C:\FILES. When bbsDir has no drive letter, the path stays unchanged.
    if (path[0] == '\\') {
        if (platform::hasDriveLetter(bbsDir)) {
            path = std::string(bbsDir.substr(0, 2)) + path;
        }
        return;
    }
    // A DOS-style BBSdir keeps its separator; a Linux one joins with `/`.
    const char separator = platform::hasDriveLetter(bbsDir) ? '\\' : '/';
    // BBSdir as stored by storeBbsDir carries no trailing separator, so one is inserted: FILES
    // with /srv/bbs gives /srv/bbs/FILES.
    path = std::string(bbsDir) + separator + path;
}

AreaTable parseMaximusAreas(std::string_view bytes) {
    AreaTable areas;
    // A file shorter than one 800-byte read holds no record.
    if (bytes.size() < kMaximusRecordRead) {
        return areas;
    }
    // A record length of 0 would put every record at offset 0, and one
    // shorter than the 800 bytes read would make areas of overlapping
    // records (a length of 1: one per byte): read the first record only.
    const std::size_t length = readU16(bytes, 4);
    for (std::size_t offset = 0; offset + kMaximusRecordRead <= bytes.size(); offset += length) {
        const std::string_view record = bytes.substr(offset, kMaximusRecordRead);
        std::string directory = recordText(record, 398, kMaximusRecordRead);
        // A record with an empty directory at byte 398 is skipped but still stepped over, so the
        // records after it keep their places.
        if (!directory.empty()) {
            AreaRecord area;
            area.areaName = recordText(record, 8, kAreaNameLength);
            area.areaTitle = recordText(record, 718);
            directory.pop_back();  // the directory's closing separator
            directory.resize(std::min(directory.size(), kAreaTextLength));
            area.downloadDir = std::move(directory);
            area.listPath = recordText(record, 638);
            areas.push_back(std::move(area));
        }
        if (length < kMaximusRecordRead) {
            break;
        }
    }
    return areas;
}

AreaTable parseLoraAreas(std::string_view bytes, std::string_view bbsDir) {
    return parseFixedRecords(
        bytes, kLoraRecordLength, [bbsDir](std::string_view record, std::size_t) {
            AreaRecord area;
            // The area name is the signed 16-bit number at byte 70, written as text: the bytes
            // 0x05 0x00 give 5, and 0xFF 0xFF give -1.
            area.areaName = std::to_string(static_cast<std::int16_t>(readU16(record, 70)));
            area.areaTitle = recordText(record, 0);
            area.downloadDir = resolvedDirectory(record, 112, bbsDir);
            area.listPath = resolvedList(recordText(record, 152), bbsDir);
            return area;
        });
}

AreaTable parseSbbsAreas(std::string_view bytes, std::string_view bbsDir) {
    return parseFixedRecords(bytes, kSbbsRecordLength,
                             [bbsDir](std::string_view record, std::size_t k) {
                                 AreaRecord area;
                                 // The area is named by its position in the file, so the first
                                 // record is area 0.
                                 area.areaName = std::to_string(k);
                                 area.areaTitle = recordText(record, 1);
                                 area.downloadDir = resolvedDirectory(record, 62, bbsDir);
                                 // A list text starting with * leaves listPath empty, so the area
                                 // uses its default list.
                                 if (record[156] != '*') {
                                     area.listPath = resolvedList(recordText(record, 156), bbsDir);
                                 }
                                 return area;
                             });
}

AreaTable parseGenericAreas(std::string_view text) {
    AreaTable areas;
    // A count of -1 means no AREACOUNT line has been found yet; lines before that line are
    // ignored.
    long count = -1;
    while (!text.empty() && count < 0) {
        const std::string_view line = skipAreaBlanks(nextLine(text));
        if (platform::startsWithIgnoringCase(line, "AREACOUNT")) {
            // The number starts right after the nine letters of AREACOUNT. strtol skips blanks,
            // and a negative count becomes 0; AREACOUNT = 5 reads as 0 because strtol stops at the
            // equals sign.
            const std::string number(line.substr(9));
            count = std::max(0L, std::strtol(number.c_str(), nullptr, 10));
        }
    }
    // Only the counted areas are read, and lines after them are ignored. A line with empty text
    // (it starts with a control byte) is not counted. Without an AREACOUNT line the table stays
    // empty.
    while (!text.empty() && static_cast<long>(areas.size()) < count) {
        const std::string_view line = lineText(nextLine(text));
        if (!line.empty()) {
            areas.push_back(genericArea(line));
        }
    }
    return areas;
}

LoadResult loadAreas(const AppConfig& config, AreaTable& areas) {
    // Clearing first means that a file which cannot be opened, or the type kNone, leaves an empty
    // table.
    areas.clear();
    if (config.BBS_TYPE == BbsType::kNone) {
        return LoadResult::kLoaded;
    }
    std::string bytes;
    // An empty sysinfo is handled like a file that cannot be opened, as is a non-zero result from
    // readWholeFile.
    if (config.sysinfo.empty() ||
        platform::readWholeFile(platform::hostPath(config.sysinfo, config.DriveMap), bytes) != 0) {
        return LoadResult::kCannotOpen;
    }
    switch (config.BBS_TYPE) {
        case BbsType::kMaximus:
            areas = parseMaximusAreas(bytes);
            break;
        case BbsType::kLora:
            areas = parseLoraAreas(bytes, config.BBSdir);
            break;
        case BbsType::kSbbs:
            areas = parseSbbsAreas(bytes, config.BBSdir);
            break;
        case BbsType::kGeneric:
            areas = parseGenericAreas(bytes);
            break;
        case BbsType::kNone:
            break;
    }
    // Each parser's result is filtered the same way, so bytes of another format read by the wrong
    // parser cannot pass control characters on as names or paths.
    dropDamagedAreas(areas);
    return LoadResult::kLoaded;
}

}  // namespace quorbel
