// The one reading of a files.bbs text: each line becomes a comment, a file,
// the members of a wildcard line, or continues the description before it.
// What it makes goes to a sink, so that the list a pane holds and the lean
// records of a batch listing come from the same classification.
//
// A sink has:
//   void comment(std::string_view line)
//       a comment entry holding the line;
//   void file(std::string_view name, std::string_view description)
//       a file entry with its name as written (an absolute one normalised);
//   void group(std::string_view directory, std::string_view pattern,
//              const std::vector<platform::FoundFile>& members,
//              std::string_view description)
//       an entry per member of a wildcard line, each named directory plus
//       its found name, all with the line's description;
//   bool continueLast(std::string_view line)
//       the line continues the description of every entry the last line
//       made; false when no line made entries yet.
// Views that point into the text read stay valid as long as that text;
// any other view only during the call.
#pragma once

#include <string_view>
#include <vector>

#include "core/app_config.hpp"
#include "core/area_record.hpp"
#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/file_list.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

// A files.bbs text without the Ctrl-Z that may end it, and where that stood.
// The BBS appends upload lines without looking for the mark: a mark at the
// start of a line followed only by lines is the end mark, moved; the lines
// after it are entries like the rest (`appended`), and a save writes the
// mark after them.
struct ListBody {
    std::string_view lines;
    std::string_view appended;
    EndMark endMark = EndMark::kNone;
};
ListBody withoutEndMark(std::string_view text);

// CR LF line ends unless the first line ends in a bare LF (a text without
// any line end gets CR LF, as a new file does).
bool usesCrLf(const ListBody& body);

// The lines that continue a description begin, after blanks, with the
// configured ExtendedDesc character (none when it is 0).
bool isExtendedLine(std::string_view line, const AppConfig& config);

// The files a wildcard name stands for, sorted by name: looked up through
// `listing` for a pattern of the download directory, else in its own
// directory. None for a wildcard in the directory part.
std::vector<platform::FoundFile> wildcardMatches(std::string_view name, const AreaRecord& area,
                                                 const AppConfig& config,
                                                 DirectoryListing& listing);

// The pattern's directory with its closing separator (or its drive), as
// written; empty for a pattern of the download directory.
std::string_view wildcardDirectory(std::string_view name);

template <class Sink>
class LineClassifier {
  public:
    LineClassifier(Sink& sink, const AreaRecord& area, const AppConfig& config,
                   DirectoryListing& listing)
        : sink_(sink), area_(area), config_(config), listing_(listing) {}

    void classify(std::string_view line) {
        if (isExtendedLine(line, config_)) {
            if (!sink_.continueLast(line)) {
                // Nothing to continue: kept as a line of its own.
                sink_.comment(line);
            }
        } else if (line.empty()) {
            sink_.comment(" ");
        } else if (line[0] == '-' || isBlank(line[0])) {
            // A line that begins with any blank (not only a space) is kept as
            // it stands: as a file line its name would be empty, and saving
            // would turn its first character into blanks.
            sink_.comment(line);
        } else {
            classifyFileLine(line);
        }
    }

  private:
    void classifyFileLine(std::string_view line) {
        // One pass finds the name's end and whether it is a wildcard.
        std::size_t nameEnd = 0;
        bool wildcard = false;
        while (nameEnd < line.size() && !isBlank(line[nameEnd])) {
            wildcard |= line[nameEnd] == '*' || line[nameEnd] == '?';
            ++nameEnd;
        }
        const std::string_view name = line.substr(0, nameEnd);
        const std::string_view rest =
            nameEnd < line.size() ? line.substr(nameEnd + 1) : std::string_view();
        const std::string_view trimmed = rest.substr(skipBlanks(rest));
        if (!wildcard) {
            if (platform::isAbsolutePath(name)) {
                sink_.file(normaliseAbsoluteName(name), trimmed);
            } else {
                sink_.file(name, trimmed);
            }
            return;
        }
        if constexpr (requires { sink_.wildcardLine(name, rest); }) {
            // A sink that takes the line as written: no look in the directory.
            sink_.wildcardLine(name, rest);
        } else {
            const std::vector<platform::FoundFile> members =
                wildcardMatches(name, area_, config_, listing_);
            if (members.empty()) {
                // Shown offline and written back in the plain layout.
                sink_.file(name, trimmed);
                return;
            }
            sink_.group(wildcardDirectory(name), name, members, rest);
        }
    }

    Sink& sink_;
    const AreaRecord& area_;
    const AppConfig& config_;
    DirectoryListing& listing_;
};

// Calls `visit` with each line of `lines`, without its line end (LF, and
// every CR before it).
template <class Visit>
void forEachLine(std::string_view lines, Visit visit) {
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        visit(line);
    }
}

// Classifies each line of `lines` (a text without its end mark) into
// `sink`. Carriage returns at a line's end belong to its line end, also on
// a last line cut short after its CR: written back, they would come out as
// a line end of their own.
template <class Sink>
void classifyLines(std::string_view lines, Sink& sink, const AreaRecord& area,
                   const AppConfig& config, DirectoryListing& listing) {
    LineClassifier<Sink> classifier(sink, area, config, listing);
    forEachLine(lines, [&](std::string_view line) { classifier.classify(line); });
}

// Both parts of a body, in file order, into one sink.
template <class Sink>
void classifyBody(const ListBody& body, Sink& sink, const AreaRecord& area, const AppConfig& config,
                  DirectoryListing& listing) {
    classifyLines(body.lines, sink, area, config, listing);
    classifyLines(body.appended, sink, area, config, listing);
}

// The lines of the text, a line feed found at a time (memchr's pace rather
// than a byte at a time).
std::size_t lineCount(std::string_view text);

}  // namespace quorbel::filelist
