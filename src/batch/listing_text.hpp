// What the two listings (quorbel.all and quorbel.dup) share: the separator
// line, the breaking of long entry lines, CR LF line ends, and the one
// encoding each listing is written in (Charset): code page 437, with `?`
// for a character of a UTF-8 line it lacks, or UTF-8 throughout. Columns
// line up by characters (a wide one counts two) in either.
#pragma once

#include <string>
#include <string_view>

#include "core/text/line_encoding.hpp"

namespace quorbel::batch {

// An entry's file name as the listings show it: its final component filled
// out with blanks to the name column, and at least one blank after a name
// too long to have any, so that the date never runs into it. The same for a
// name given with its fill blanks or without.
std::string listingName(std::string_view name, text::Encoding listing = text::Encoding::kCp437);
void appendListingName(std::string& out, std::string_view name,
                       text::Encoding listing = text::Encoding::kCp437);

// Appends the text in the listing's encoding, each line converted from its
// own; ASCII as it is.
void appendInEncoding(std::string& out, std::string_view text, text::Encoding listing);
std::string inListingEncoding(std::string_view text, text::Encoding listing);

// The characters a text in the listing's encoding takes.
std::size_t listingWidth(std::string_view text, text::Encoding listing);

// The description without the "/T" or "/B" at its start that flags it for
// the listings, and a second T or B right after; none of them is shown.
std::string_view withoutListingFlags(std::string_view description);

// 79 horizontal box lines (code page 437) and a line end.
std::string separatorLine();

// Breaks an entry line for width: the first line holds at most `firstLimit`
// characters, each continuation line `indent` blanks and at most
// `continuationLimit` characters. A break goes at the last blank among the
// next limit + 1 characters (not counting the first), and the blank starts
// the next line; without such a blank the text is cut at the limit. Every
// line ends with '\n'; nothing of the text is lost.
// A UTF-8 listing's line counts its characters, not its bytes.
std::string wrapListingLine(std::string_view text, std::size_t firstLimit, std::size_t indent,
                            std::size_t continuationLimit,
                            text::Encoding listing = text::Encoding::kCp437);
void appendWrappedListingLine(std::string& out, std::string_view text, std::size_t firstLimit,
                              std::size_t indent, std::size_t continuationLimit,
                              text::Encoding listing = text::Encoding::kCp437);

// The text with every '\n' written as CR LF.
std::string withCrLf(std::string_view text);
void appendWithCrLf(std::string& out, std::string_view text);

// The buffers for writing a listing's entries, reused from entry to entry so
// that a million entries cost no allocation each.
class ListingLines {
  public:
    // The entry line to compose; empty again after each `finished`.
    std::string& line() { return line_; }
    // The composed line broken for width (as `wrapListingLine`), with CR LF
    // line ends: appended to `out`, or as a view valid until the next call.
    void appendFinished(std::string& out, std::size_t firstLimit, std::size_t indent,
                        std::size_t continuationLimit,
                        text::Encoding listing = text::Encoding::kCp437);
    std::string_view finished(std::size_t firstLimit, std::size_t indent,
                              std::size_t continuationLimit,
                              text::Encoding listing = text::Encoding::kCp437);

  private:
    std::string line_;
    std::string wrapped_;
    std::string out_;
};

}  // namespace quorbel::batch
