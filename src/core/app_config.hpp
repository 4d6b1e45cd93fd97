// AppConfig: every setting of quorbel.cfg, filled once at start-up and read
// by the whole program afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/line_encoding.hpp"
#include "platform/files/host_path.hpp"

namespace quorbel {

// The archive kinds: their numbers index the archiver table from 1. 7z has
// only an Add template (a re-archive target): the program reads 7z itself.
enum ArchiveKind : int { kNoArchive = 0, kZip = 1, kArj = 2, kLzh = 3, kArc = 4, kSevenZip = 5 };

// The four commands of one archiver row.
struct ArchiverCommands {
    std::string add;
    std::string extract;
    std::string list;
    std::string test;
};

enum class BbsType : std::uint8_t { kNone = 0, kMaximus = 1, kLora = 2, kSbbs = 3, kGeneric = 4 };

inline constexpr int kMacroSlots = 8;      // Macro2 ... Macro9
inline constexpr int kMaxAdoptTypes = 15;  // Adopt lines beyond this are ignored
inline constexpr int kDefaultProgramTimeout = 600;
inline constexpr int kDefaultExtractLimit = 4096;  // MiB
inline constexpr int kDefaultListWriterWait = 30;
inline constexpr int kDefaultMaxListSize = 256;
inline constexpr int kDefaultHtmlPageLimit = 20480;  // kbytes

struct AppConfig {
    std::string FBP;
    std::string BBSdir;
    std::string sysinfo;
    bool Date = false;
    bool Size = false;
    std::string GIF;
    std::string JPG;
    std::string BMP;
    std::string VirusCheck;
    // Rows zip, arj, lzh, arc, 7z: archiver(kind) gives the row of a kind.
    std::array<ArchiverCommands, 5> archivers;
    bool Touch_Adoptee = true;
    std::vector<std::string> Adopt;
    std::string DefDescription;
    bool LowPriRearchive = true;
    std::string TempDir;
    int ColourName = 7;
    int ColourSize = 7;
    int ColourDate = 7;
    int ColourDesc = 7;
    // A background (colour x 16). Without the setting a grey bar, so the
    // cursor shows with the default colours too.
    int ColourHighlight = 0x70;
    bool AutoAdopt = false;
    int Window1area = 0;
    int Window2area = 0;
    bool WRAPCOMMENTS = false;
    bool DupIgnoreExtension = true;
    bool AutoFB = true;
    std::string PCX;
    std::string TIF;
    std::string TXT;
    BbsType BBS_TYPE = BbsType::kNone;
    int ColourReadOnly = 7;
    bool American_date = true;
    char ExtendedDesc = 0;  // 0: no extended description lines
    bool VerticalWindows = false;
    int ColourComment = 7;
    int ColourOffline = 7;
    std::array<std::optional<std::string>, kMacroSlots> macros;  // undefined until set
    bool wrap = false;
    bool Strip_High_ASCII = true;
    std::string externaledit;
    bool descriptions256 = true;  // keyword 256char_descriptions
    bool DupeIgnoreSameArea = true;
    std::uint8_t DupeSearchStyle = 0;
    // Linux additions: drive letters of the BBS data, and the time limit for
    // waited-for outside programs in seconds (0: none).
    platform::DriveMap DriveMap;
    int ProgramTimeout = kDefaultProgramTimeout;
    // The duplicate search tells files of one name apart by their contents.
    bool DupeCheckContent = false;
    // MiB an extraction (scan, import, re-archive) may write; never more than
    // seven eighths of the free space of TempDir.
    int ExtractLimit = kDefaultExtractLimit;
    // Seconds a save goes on carrying the lines a BBS writes to the
    // files.bbs it replaced, while the BBS holds that file open.
    int ListWriterWait = kDefaultListWriterWait;
    // A files.bbs larger than this many MiB is no real list: it is reported
    // and left alone (0: no limit).
    int MaxListSize = kDefaultMaxListSize;
    // The web page of all files (-html): its path (empty: quorbel.html) and
    // the template of its download links, %a the area and %f the file name
    // (empty: names without links).
    std::string HtmlFile;
    std::string HtmlLink;
    // Above this many kbytes of the listed areas' files.bbs together, -html
    // writes a page per area and an index page that searches them all
    // (0: always).
    int HtmlPageLimit = kDefaultHtmlPageLimit;
    // The contents window of an archive the program reads itself shows the
    // output of the type's List template instead, when one is set.
    bool ListTemplates = false;
    // The encoding of text the program writes into a list (descriptions
    // typed or imported, the external editor's file, DefDescription,
    // comments): CP437 (lists as boards always kept them) or UTF-8.
    text::Encoding Charset = text::Encoding::kCp437;

    const ArchiverCommands& archiver(int kind) const { return archivers.at(kind - 1); }
};

}  // namespace quorbel
