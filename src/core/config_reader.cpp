/*
 * Applies the lines of a configuration text to an AppConfig that already holds the defaults.
 * readConfiguration cuts the text into pieces of at most 80 bytes, each ending at the first
 * newline within them. parsePiece trims a piece, skips blanks and ; comments, and asks findKeyword
 * for the first entry of kKeywords whose name starts the line, ignoring case. The entry's store
 * function gets the rest of the line after its blanks. A piece that names no keyword, or whose
 * store returns false, goes to a Reporter, which must get finish after the last piece so that the
 * lines it only counted are reported.
 */
#include "core/config_reader.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/link_template.hpp"
#include "platform/files/path_text.hpp"
#include "platform/terminal/cp437.hpp"

namespace quorbel {

namespace {

// A line longer than this is read as several pieces, each parsed as though it were a line: a
// 170-byte line becomes pieces of 80, 80 and 10 bytes, all under one line number.
constexpr std::size_t kPieceLength = 80;

// Stores a value; false when the value is unusable and must be reported.
using Store = bool (*)(AppConfig&, std::string_view);

// The macros below build captureless lambdas, which convert to Store, so the whole table can be
// constexpr.
struct Keyword {
    std::string_view name;
    Store store;
};

bool isBlank(char c) {
    // Unlike isAreaBlank, this also counts line ends, CR, vertical tab and form feed, so these are
    // skipped around a value too.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view skipBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    return text.substr(start);
}

bool flagValue(std::string_view value) {
    // Only a YES prefix, in any case, sets a flag: YES and yes please give true, while Y, 1 and an
    // empty value give false.
    return platform::startsWithIgnoringCase(value, "YES");
}

// The standard text-to-integer reading: blanks, a sign, digits; no digits 0.
long numberValue(std::string_view value) {
    const std::string text(value);
    errno = 0;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // On overflow strtol returns LONG_MIN or LONG_MAX and sets ERANGE; each becomes the int limit
    // of the same sign.
    if (errno == ERANGE) {
        return number < 0 ? INT_MIN : INT_MAX;
    }
    // A long wider than int is clamped too: 99999999999 with a 64-bit long gives INT_MAX.
    return std::clamp<long>(number, INT_MIN, INT_MAX);
}

bool storeBbsType(AppConfig& config, std::string_view value) {
    constexpr std::array<std::pair<std::string_view, BbsType>, 4> kTypes{{
        {"Maximus", BbsType::kMaximus},
        {"Lora", BbsType::kLora},
        {"SBBS", BbsType::kSbbs},
        {"GENERIC", BbsType::kGeneric},
    }};
    for (const auto& [name, type] : kTypes) {
        // Names are matched as prefixes in any case, so lora and SBBS32 both match.
        if (platform::startsWithIgnoringCase(value, name)) {
            config.BBS_TYPE = type;
            return true;
        }
    }
    // A true result keeps the line out of the reports even when no type matched.
    return true;  // an unknown type leaves the type as it was
}

bool storeAdopt(AppConfig& config, std::string_view value) {
    // Adopt lines past kMaxAdoptTypes are ignored without a report.
    if (config.Adopt.size() < kMaxAdoptTypes) {
        // An extension of one to three characters: "7Z" adopts FOO.7Z.
        const std::string_view extension = value.substr(0, value.find(' '));
        // The extension ends at the first space and is cut to three characters: TARGZ x gives TAR.
        config.Adopt.emplace_back(extension.substr(0, 3));
    }
    return true;
}

bool storeBbsDir(AppConfig& config, std::string_view value) {
    config.BBSdir = value;
    if (!config.BBSdir.empty() && platform::isSeparator(config.BBSdir.back())) {
        config.BBSdir.pop_back();
    }
    return true;
}

bool storeDriveMap(AppConfig& config, std::string_view value) {
    platform::DriveMapping mapping;
    // A mapping that parseDriveMapping refuses is reported as unparsable.
    if (!platform::parseDriveMapping(value, mapping)) {
        return false;
    }
    // A later line for the same drive replaces the earlier mapping instead of adding a second one.
    for (auto& existing : config.DriveMap) {
        if (existing.drive == mapping.drive) {
            existing = mapping;
            return true;
        }
    }
    config.DriveMap.push_back(mapping);
    return true;
}

std::string_view withoutTrailingBlanks(std::string_view value) {
    // trimPiece has already removed control bytes, but trailing spaces remain, and exact
    // comparisons such as CP437 need them gone.
    while (!value.empty() && isBlank(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

// CP437 or UTF-8 (also written UTF8), in any case; anything else is refused.
bool storeCharset(AppConfig& config, std::string_view value) {
    value = withoutTrailingBlanks(value);
    if (platform::equalsIgnoringCase(value, "CP437")) {
        config.Charset = text::Encoding::kCp437;
        return true;
    }
    if (platform::equalsIgnoringCase(value, "UTF-8") ||
        platform::equalsIgnoringCase(value, "UTF8")) {
        config.Charset = text::Encoding::kUtf8;
        return true;
    }
    // An unknown charset keeps the earlier value, and the line is reported.
    return false;
}

// A link template that could lead anywhere but to a web address is refused.
bool storeHtmlLink(AppConfig& config, std::string_view value) {
    value = withoutTrailingBlanks(value);
    // An empty value is accepted and clears HtmlLink; a refused value leaves the earlier template
    // in place.
    if (!value.empty() && !isUsableLinkTemplate(value)) {
        return false;
    }
    config.HtmlLink = value;
    return true;
}

// Wraps one assignment to c, the config, from v, the value, in a captureless lambda that returns
// true, so keywords stored this way are never reported.
#define QRBL_STORE(statement)              \
    [](AppConfig& c, std::string_view v) { \
        statement;                         \
        return true;                       \
    }
#define QRBL_TEXT(field) QRBL_STORE(c.field = v)
#define QRBL_FLAG(field) QRBL_STORE(c.field = flagValue(v))
// ColourHighlight multiplies the colour number by 16 instead, moving it into the upper four bits:
// RED, 4, becomes 64.
#define QRBL_COLOUR(field) QRBL_STORE(c.field = colourNumber(v))
// Several number keywords bound numberValue further instead: ExtractLimit 0 becomes 1,
// ListWriterWait 100000 becomes 86400, a negative ProgramTimeout becomes 0, and DupeSearchStyle
// keeps the low byte, so 300 becomes 44.
#define QRBL_NUMBER(field) QRBL_STORE(c.field = static_cast<int>(numberValue(v)))
#define QRBL_ARCHIVER(row, command) QRBL_STORE(c.archivers[row].command = v)
// Each macro's slot is its digit minus 2, so Macro2 goes to slot 0.
#define QRBL_MACRO(slot) QRBL_STORE(c.macros[slot] = std::string(v))

// The keywords in the order they are tried; the first prefix match wins, so
// WRAPCOMMENTS must stand before wrap. DriveMap, ProgramTimeout,
// DupeCheckContent, ExtractLimit, ListWriterWait, MaxListSize, HtmlFile,
// HtmlLink, HtmlPageLimit, ListTemplates, SevenZip_Add and Charset come last.
constexpr auto kKeywords = std::to_array<Keyword>({
    {"FBP", QRBL_TEXT(FBP)},
    {"BBSdir", storeBbsDir},
    {"sysinfo", QRBL_TEXT(sysinfo)},
    {"Date", QRBL_FLAG(Date)},
    {"Size", QRBL_FLAG(Size)},
    {"GIF", QRBL_TEXT(GIF)},
    {"JPG", QRBL_TEXT(JPG)},
    {"BMP", QRBL_TEXT(BMP)},
    {"VirusCheck", QRBL_TEXT(VirusCheck)},
    {"Zip_Extract", QRBL_ARCHIVER(0, extract)},
    {"Zip_Add", QRBL_ARCHIVER(0, add)},
    {"Zip_List", QRBL_ARCHIVER(0, list)},
    {"Zip_Test", QRBL_ARCHIVER(0, test)},
    {"Arj_Extract", QRBL_ARCHIVER(1, extract)},
    {"Arj_Add", QRBL_ARCHIVER(1, add)},
    {"Arj_List", QRBL_ARCHIVER(1, list)},
    {"Arj_Test", QRBL_ARCHIVER(1, test)},
    {"LH_Extract", QRBL_ARCHIVER(2, extract)},
    {"LH_Add", QRBL_ARCHIVER(2, add)},
    {"LH_List", QRBL_ARCHIVER(2, list)},
    {"LH_Test", QRBL_ARCHIVER(2, test)},
    {"Arc_Extract", QRBL_ARCHIVER(3, extract)},
    {"Arc_Add", QRBL_ARCHIVER(3, add)},
    {"Arc_List", QRBL_ARCHIVER(3, list)},
    {"Arc_Test", QRBL_ARCHIVER(3, test)},
    {"Touch_Adoptee", QRBL_FLAG(Touch_Adoptee)},
    {"Adopt", storeAdopt},
    {"DefDescription", QRBL_TEXT(DefDescription)},
    {"LowPriRearchive", QRBL_FLAG(LowPriRearchive)},
    {"TempDir", QRBL_TEXT(TempDir)},
    {"ColourName", QRBL_COLOUR(ColourName)},
    {"ColourSize", QRBL_COLOUR(ColourSize)},
    {"ColourDate", QRBL_COLOUR(ColourDate)},
    {"ColourDesc", QRBL_COLOUR(ColourDesc)},
    {"ColourHighlight", QRBL_STORE(c.ColourHighlight = colourNumber(v) * 16)},
    {"AutoAdopt", QRBL_FLAG(AutoAdopt)},
    {"Window1area", QRBL_NUMBER(Window1area)},
    {"Window2area", QRBL_NUMBER(Window2area)},
    {"WRAPCOMMENTS", QRBL_FLAG(WRAPCOMMENTS)},
    {"DupIgnoreExtension", QRBL_FLAG(DupIgnoreExtension)},
    {"AutoFB", QRBL_FLAG(AutoFB)},
    {"PCX", QRBL_TEXT(PCX)},
    {"TIF", QRBL_TEXT(TIF)},
    {"TXT", QRBL_TEXT(TXT)},
    {"BBS_TYPE", storeBbsType},
    {"ColourReadOnly", QRBL_COLOUR(ColourReadOnly)},
    {"American_date", QRBL_FLAG(American_date)},
    {"ExtendedDesc", QRBL_STORE(c.ExtendedDesc = v.empty() ? 0 : v[0])},
    {"VerticalWindows", QRBL_FLAG(VerticalWindows)},
    {"ColourComment", QRBL_COLOUR(ColourComment)},
    {"ColourOffline", QRBL_COLOUR(ColourOffline)},
    {"Macro2", QRBL_MACRO(0)},
    {"Macro3", QRBL_MACRO(1)},
    {"Macro4", QRBL_MACRO(2)},
    {"Macro5", QRBL_MACRO(3)},
    {"Macro6", QRBL_MACRO(4)},
    {"Macro7", QRBL_MACRO(5)},
    {"Macro8", QRBL_MACRO(6)},
    {"Macro9", QRBL_MACRO(7)},
    {"wrap", QRBL_FLAG(wrap)},
    {"Strip_High_ASCII", QRBL_FLAG(Strip_High_ASCII)},
    {"externaledit", QRBL_TEXT(externaledit)},
    {"256char_descriptions", QRBL_FLAG(descriptions256)},
    {"DupeIgnoreSameArea", QRBL_FLAG(DupeIgnoreSameArea)},
    {"DupeSearchStyle",
     QRBL_STORE(c.DupeSearchStyle = static_cast<std::uint8_t>(numberValue(v) & 0xff))},
    {"DriveMap", storeDriveMap},
    {"ProgramTimeout",
     QRBL_STORE(c.ProgramTimeout = std::max(0, static_cast<int>(numberValue(v))))},
    {"DupeCheckContent", QRBL_FLAG(DupeCheckContent)},
    {"ExtractLimit",
     QRBL_STORE(c.ExtractLimit = static_cast<int>(std::clamp(numberValue(v), 1L, 1L << 22)))},
    {"ListWriterWait",
     QRBL_STORE(c.ListWriterWait = static_cast<int>(std::clamp(numberValue(v), 0L, 86400L)))},
    {"MaxListSize",
     QRBL_STORE(c.MaxListSize = static_cast<int>(std::clamp(numberValue(v), 0L, 1L << 20)))},
    {"HtmlFile", QRBL_STORE(c.HtmlFile = withoutTrailingBlanks(v))},
    {"HtmlLink", storeHtmlLink},
    {"HtmlPageLimit",
     QRBL_STORE(c.HtmlPageLimit = static_cast<int>(std::clamp(numberValue(v), 0L, 1L << 30)))},
    {"ListTemplates", QRBL_FLAG(ListTemplates)},
    {"SevenZip_Add", QRBL_ARCHIVER(4, add)},
    {"Charset", storeCharset},
});

#undef QRBL_STORE
#undef QRBL_TEXT
#undef QRBL_FLAG
#undef QRBL_COLOUR
#undef QRBL_NUMBER
#undef QRBL_ARCHIVER
#undef QRBL_MACRO

// Step 2 of reading a piece: drop trailing control and high characters.
std::string_view trimPiece(std::string_view piece) {
    // Trailing bytes below 32 or from 128 up are dropped until a printable ASCII byte ends the
    // piece: text followed by CR, LF or a byte 0xB0 keeps only the text.
    while (!piece.empty()) {
        const auto last = static_cast<unsigned char>(piece.back());
        if (last >= 32 && last < 128) {
            break;
        }
        piece.remove_suffix(1);
    }
    return piece;
}

// Counts the pieces that name no keyword and reports them: the first ones
// one by one, the rest in one message at the end.
class Reporter {
  public:
    // The reports are held by reference, so they must outlive the Reporter.
    explicit Reporter(const ConfigReports& reports) : reports_(reports) {}

    void unparsable(std::string_view piece, int lineNumber) {
        // Each piece counts toward shownLimit, so the pieces of one long line can use up several
        // of the reports shown one by one.
        if (shown_ < reports_.shownLimit) {
            ++shown_;
            reports_.out << "Check configuration file, line " << lineNumber
                         << "\ntext: " << platform::visibleText(piece) << "\n"
                         << "could not be parsed.\n";
            pause();
            return;
        }
        // A line read in several pieces counts once.
        if (lineNumber != lastLine_) {
            ++moreLines_;
            lastLine_ = lineNumber;
            if (firstMore_ == 0) {
                firstMore_ = lineNumber;
            }
        }
    }

    void finish() {
        // Nothing is printed when every bad line was shown one by one.
        if (moreLines_ == 0) {
            return;
        }
        reports_.out << "Check configuration file: " << moreLines_ << " more line"
                     << (moreLines_ == 1 ? "" : "s") << " from line " << firstMore_
                     << " on could not be parsed.\n";
        pause();
    }

  private:
    void pause() {
        // Flushing first puts the report on screen before the pause rather than after it.
        reports_.out.flush();
        // A pause of 0, as in batch runs, never calls the sleeper.
        if (reports_.pauseMs > 0) {
            reports_.sleeper.sleepMs(reports_.pauseMs);
        }
    }

    const ConfigReports& reports_;
    int shown_ = 0;
    int moreLines_ = 0;
    int firstMore_ = 0;
    int lastLine_ = 0;
};

void parsePiece(std::string_view piece, int lineNumber, AppConfig& config, Reporter& reporter) {
    // Trimming comes before the comment check, so a piece made only of control bytes counts as
    // empty.
    piece = trimPiece(piece);
    const std::string_view line = skipBlanks(piece);
    if (line.empty() || line[0] == ';') {
        return;
    }
    std::size_t valueStart = 0;
    // line has no leading blanks, so the blank-skipping inside findKeyword leaves it unchanged,
    // and valueStart is an offset into line.
    const int index = findKeyword(line, valueStart);
    if (index < 0) {
        reporter.unparsable(piece, lineNumber);
        return;
    }
    // Because matching is by prefix, no separator is needed: SizeYES stores YES, while Sizes yes
    // stores s yes, which reads as false.
    const std::string_view value = skipBlanks(line.substr(valueStart));
    const Keyword& keyword = kKeywords[static_cast<std::size_t>(index)];
    // Only storeDriveMap, storeCharset and storeHtmlLink can return false here.
    if (!keyword.store(config, value)) {
        reporter.unparsable(piece, lineNumber);
    }
}

}  // namespace

int findKeyword(std::string_view line, std::size_t& valueStart) {
    // Blanks are skipped here as well, so callers may pass a line exactly as read.
    line = skipBlanks(line);
    for (std::size_t i = 0; i < kKeywords.size(); ++i) {
        const std::string_view name = kKeywords[i].name;
        // The first match in table order wins. An empty name would match every line, so it is
        // never tried.
        if (!name.empty() && platform::startsWithIgnoringCase(line, name)) {
            valueStart = name.size();
            return static_cast<int>(i);
        }
    }
    return -1;
}

int colourNumber(std::string_view text) {
    // BLACK is 0 and YELLOW is 6, in list order. Matching is by prefix, so BLUEISH is 1, and any
    // other name, such as WHITE, falls to 7.
    constexpr std::array<std::string_view, 7> kNames{"BLACK", "BLUE",    "GREEN", "CYAN",
                                                     "RED",   "MAGENTA", "YELLOW"};
    text = skipBlanks(text);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (platform::startsWithIgnoringCase(text, kNames[i])) {
            return static_cast<int>(i);
        }
    }
    return 7;
}

void readConfiguration(std::string_view text, AppConfig& config, const ConfigReports& reports) {
    Reporter reporter(reports);
    // Line numbers start at 1 and advance only after a piece that ended with a newline.
    int lineNumber = 1;
    while (!text.empty()) {
        std::size_t length = std::min(text.size(), kPieceLength);
        bool endsLine = false;
        // Only a newline within the first 80 bytes shortens the piece. The newline stays in the
        // piece until trimPiece drops it.
        if (const auto newline = text.substr(0, length).find('\n');
            newline != std::string_view::npos) {
            length = newline + 1;
            endsLine = true;
        }
        std::string_view piece = text.substr(0, length);
        // The piece's bytes are consumed before the NUL cut, so text after a NUL in the same piece
        // is skipped rather than read as a new line.
        text.remove_prefix(length);
        // A NUL ends the piece's text, as it ends a C string.
        if (const auto nul = piece.find('\0'); nul != std::string_view::npos) {
            piece = piece.substr(0, nul);
        }
        parsePiece(piece, lineNumber, config, reporter);
        if (endsLine) {
            ++lineNumber;
        }
    }
    // finish sums up the lines beyond shownLimit once all pieces are read.
    reporter.finish();
}

}  // namespace quorbel
