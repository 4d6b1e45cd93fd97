#include "batch/listing_text.hpp"

#include <cctype>

#include "filelist/entry_texts.hpp"
#include "filelist/file_entry.hpp"

namespace quorbel::batch {

namespace {

constexpr std::size_t kSeparatorWidth = 79;

bool isFlagLetter(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == 'T' || upper == 'B';
}

}  // namespace

std::string listingName(std::string_view name) {
    std::string shown;
    appendListingName(shown, name);
    return shown;
}

void appendListingName(std::string& out, std::string_view name) {
    const std::string_view final = filelist::baseName(name);
    out.append(final);
    if (final.size() < filelist::kNameField) {
        out.append(filelist::kNameField - final.size(), ' ');
    } else if (final.back() != ' ') {
        out += ' ';
    }
}

std::string_view withoutListingFlags(std::string_view description) {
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
                            std::size_t continuationLimit) {
    std::string out;
    appendWrappedListingLine(out, text, firstLimit, indent, continuationLimit);
    return out;
}

void appendWrappedListingLine(std::string& out, std::string_view text, std::size_t firstLimit,
                              std::size_t indent, std::size_t continuationLimit) {
    std::size_t limit = firstLimit;
    while (text.size() > limit) {
        std::size_t cut = limit;
        const std::size_t blank = text.substr(0, limit + 1).find_last_of(' ');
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
                                  std::size_t continuationLimit) {
    if (line_.size() <= firstLimit && line_.find('\n') == std::string::npos) {
        // Most entries: one line that needs no break.
        out.append(line_);
        out.append("\r\n");
    } else {
        wrapped_.clear();
        appendWrappedListingLine(wrapped_, line_, firstLimit, indent, continuationLimit);
        appendWithCrLf(out, wrapped_);
    }
    line_.clear();
}

std::string_view ListingLines::finished(std::size_t firstLimit, std::size_t indent,
                                        std::size_t continuationLimit) {
    out_.clear();
    appendFinished(out_, firstLimit, indent, continuationLimit);
    return out_;
}

}  // namespace quorbel::batch
