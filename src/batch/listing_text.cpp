/*
 * Builds the text of the listings. It pads file names to the name column, converts text into the
 * listing's encoding only when it holds high bytes, and counts columns by bytes for code page 437
 * or by shown characters otherwise. It breaks long lines at blanks and turns '\n' into CR LF. The
 * append forms write into a caller's buffer, and the forms that return a string call them.
 * ListingLines keeps its three strings from entry to entry so their storage is reused.
 */
#include "batch/listing_text.hpp"

#include <algorithm>
#include <cctype>

#include "core/text/charset_text.hpp"
#include "core/text/shown_text.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/file_entry.hpp"

namespace quorbel::batch {

namespace {

constexpr std::size_t kSeparatorWidth = 79;

// Compares in upper case, so "/t" and "/b" count as flags too.
bool isFlagLetter(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == 'T' || upper == 'B';
}

}  // namespace

std::string listingName(std::string_view name, text::Encoding listing) {
    std::string shown;
    appendListingName(shown, name, listing);
    return shown;
}

void appendListingName(std::string& out, std::string_view name, text::Encoding listing) {
    const std::string_view final = filelist::baseName(name);
    // Only the part appended here is measured, so `out` may already hold earlier text.
    const std::size_t start = out.size();
    appendInEncoding(out, final, listing);
    const std::size_t width = listingWidth(std::string_view(out).substr(start), listing);
    if (width < filelist::kNameField) {
        out.append(filelist::kNameField - width, ' ');
    } else if (final.back() != ' ') {
        out += ' ';
    }
}

void appendInEncoding(std::string& out, std::string_view text, text::Encoding listing) {
    // Pure ASCII is the same in both encodings and is copied without conversion.
    if (!text::hasHighBytes(text)) {
        out.append(text);
        return;
    }
    out += text::inEncoding(text, listing, true);
}

std::string inListingEncoding(std::string_view text, text::Encoding listing) {
    std::string out;
    appendInEncoding(out, text, listing);
    return out;
}

std::size_t listingWidth(std::string_view text, text::Encoding listing) {
    // In code page 437 each byte is one column, and so is each ASCII byte of a UTF-8 text.
    if (listing == text::Encoding::kCp437 || !text::hasHighBytes(text)) {
        return text.size();
    }
    return static_cast<std::size_t>(text::shownWidth(text, true));
}

std::string_view withoutListingFlags(std::string_view description) {
    // For example "/tbReadme" gives "Readme" and "/Tx" gives "x", while "/X" or a lone "/" is
    // returned unchanged.
    if (description.size() >= 2 && description[0] == '/' && isFlagLetter(description[1])) {
        description.remove_prefix(2);
        if (!description.empty() && isFlagLetter(description[0])) {
            description.remove_prefix(1);
        }
    }
    return description;
}

std::string separatorLine() {
    return std::string(kSeparatorWidth, '\xC4') + "\n";
}

std::string wrapListingLine(std::string_view text, std::size_t firstLimit, std::size_t indent,
                            std::size_t continuationLimit, text::Encoding listing) {
    std::string out;
    appendWrappedListingLine(out, text, firstLimit, indent, continuationLimit, listing);
    return out;
}

namespace {

// The same rules by characters, for a line of a UTF-8 listing.
void appendWrappedCharacters(std::string& out, std::string_view text, std::size_t firstLimit,
                             std::size_t indent, std::size_t continuationLimit) {
    // `chars` gives the byte start of each shown character. `bytesOf` turns a range of character
    // indexes into bytes, and an index at or past the end stands for the end of the text.
    const text::ShownChars chars = text::shownChars(text, true);
    const auto bytesOf = [&](std::size_t from, std::size_t to) {
        const std::size_t begin = from < chars.size() ? chars[from].begin : text.size();
        const std::size_t end = to < chars.size() ? chars[to].begin : text.size();
        return text.substr(begin, end - begin);
    };
    std::size_t limit = firstLimit;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text::rowEnd(chars, start, limit);
        // A row end at the last character means the rest fits under the limit, so it goes out as
        // the final line.
        if (cut == chars.size()) {
            break;
        }
        out.append(bytesOf(start, cut));
        out += '\n';
        out.append(indent, ' ');
        start = cut;
        limit = continuationLimit;
    }
    out.append(bytesOf(start, chars.size()));
    out += '\n';
}

}  // namespace

void appendWrappedListingLine(std::string& out, std::string_view text, std::size_t firstLimit,
                              std::size_t indent, std::size_t continuationLimit,
                              text::Encoding listing) {
    if (listing == text::Encoding::kUtf8 && text::hasHighBytes(text)) {
        appendWrappedCharacters(out, text, firstLimit, indent, continuationLimit);
        return;
    }
    // Bytes stand for columns here. For example, "aaa bbb" with a limit of 5 finds the blank at 3
    // among the first 6 bytes and writes "aaa". The next line is then the indent followed by "
    // bbb".
    std::size_t limit = firstLimit;
    while (text.size() > limit) {
        std::size_t cut = limit;
        const std::size_t blank = text.substr(0, limit + 1).find_last_of(' ');
        // A blank at position 0, such as the leading blank of a continuation, would cut nothing
        // and never end the loop, so the text is cut at the limit instead.
        if (blank != std::string_view::npos && blank > 0) {
            cut = blank;
        }
        out.append(text.substr(0, cut));
        out += '\n';
        out.append(indent, ' ');
        text.remove_prefix(cut);
        limit = continuationLimit;
    }
    out.append(text);
    out += '\n';
}

std::string withCrLf(std::string_view text) {
    std::string out;
    appendWithCrLf(out, text);
    return out;
}

void appendWithCrLf(std::string& out, std::string_view text) {
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        out.append(text.substr(0, end));
        out.append("\r\n");
        text.remove_prefix(end + 1);
    }
    out.append(text);
}

void ListingLines::appendFinished(std::string& out, std::size_t firstLimit, std::size_t indent,
                                  std::size_t continuationLimit, text::Encoding listing) {
    // The test counts bytes. A line holding an embedded '\n' always goes through the wrapping path
    // so that its ends become CR LF too.
    if (line_.size() <= firstLimit && line_.find('\n') == std::string::npos) {
        // Most entries: one line that needs no break.
        out.append(line_);
        out.append("\r\n");
    } else {
        // Reused between entries; it is cleared because the wrap appends to it.
        wrapped_.clear();
        appendWrappedListingLine(wrapped_, line_, firstLimit, indent, continuationLimit, listing);
        appendWithCrLf(out, wrapped_);
    }
    line_.clear();
}

std::string_view ListingLines::finished(std::size_t firstLimit, std::size_t indent,
                                        std::size_t continuationLimit, text::Encoding listing) {
    // The view points into out_, so the next call to `finished` overwrites it.
    out_.clear();
    appendFinished(out_, firstLimit, indent, continuationLimit, listing);
    return out_;
}

}  // namespace quorbel::batch
