/*
 * Builds the text pieces of a listing: a name with a trailing blank, a separator line of one byte
 * repeated 79 times, long lines wrapped at blanks, and '\n' line ends turned into CR LF.
 */
#include "search/listing_text.hpp"

#include "filelist/formatting.hpp"

namespace quorbel::search {

namespace {

constexpr std::size_t kSeparatorWidth = 79;

}  // namespace

std::string listingName(std::string_view filledName) {
    std::string name(filelist::baseName(filledName));
    // An empty name stays empty, and a name that already ends in a blank gets no second one.
    if (!name.empty() && name.back() != ' ') {
        name += ' ';
    }
    return name;
}

std::string separatorLine() {
    return std::string(kSeparatorWidth, '\xC4') + "\n";
}

std::string wrapListingLine(std::string_view text, std::size_t firstLimit, std::size_t indent,
                            std::size_t continuationLimit) {
    std::string out;
    std::size_t limit = firstLimit;
    while (text.size() > limit) {
        std::size_t cut = limit;
        const std::size_t blank = text.substr(0, limit + 1).find_last_of(' ');
        // A blank at position 0 is passed over, because a cut there would take nothing and loop
        // forever. With "abc def" and a limit of 5, the blank at 3 gives "abc", then " def" on the
        // indented line. With no blank, the cut falls at the limit, mid-word.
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
    return out;
}

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

}  // namespace quorbel::search
