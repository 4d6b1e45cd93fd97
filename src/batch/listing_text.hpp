// What the two listings (quorbel.all and quorbel.dup) share: the separator
// line, the breaking of long entry lines, and CR LF line ends.
#pragma once

#include <string>
#include <string_view>

namespace quorbel::batch {

// An entry's file name as the listings show it: its final component filled
// out with blanks to the name column, and at least one blank after a name
// too long to have any, so that the date never runs into it. The same for a
// name given with its fill blanks or without.
std::string listingName(std::string_view name);
void appendListingName(std::string& out, std::string_view name);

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
std::string wrapListingLine(std::string_view text, std::size_t firstLimit, std::size_t indent,
                            std::size_t continuationLimit);
void appendWrappedListingLine(std::string& out, std::string_view text, std::size_t firstLimit,
                              std::size_t indent, std::size_t continuationLimit);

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
                        std::size_t continuationLimit);
    std::string_view finished(std::size_t firstLimit, std::size_t indent,
                              std::size_t continuationLimit);

  private:
    std::string line_;
    std::string wrapped_;
    std::string out_;
};

}  // namespace quorbel::batch
