#include "ops/archives/file_id_text.hpp"

#include <algorithm>

#include "core/text/charset_text.hpp"
#include "filelist/entry_texts.hpp"

namespace quorbel::ops {

namespace {

// Pieces are what one read of at most 79 characters gave: a line with its
// line feed, or the first 79 characters of a longer line.
constexpr std::size_t kPieceLength = 79;
constexpr std::size_t kLongDescription = 256;

// The bytes as a DOS text read gave them: line ends as line feeds.
std::string dosText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1a') {
            break;
        }
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                continue;
            }
            text += '\n';
        } else {
            text += c == '\0' ? ' ' : c;
        }
    }
    return text;
}

// The file's text as new text of a list: with Strip_High_ASCII every
// character above 127 becomes one blank (a UTF-8 character as one); without
// it the lines take the Charset (a UTF-8 file stays UTF-8 under CP437 where
// the code page lacks one of its characters).
std::string textForList(const std::string& text, const AppConfig& config) {
    return config.Strip_High_ASCII ? text::blankHighCharacters(text)
                                   : text::textForCharset(text, config.Charset);
}

// A piece of at most `length` bytes that ends between two characters; a
// character longer than a whole piece is cut where it must be.
std::size_t pieceLength(std::string_view rest, std::size_t length) {
    const std::size_t whole = text::characterBoundary(rest, length);
    return whole > 0 ? whole : length;
}

// Three blanks in a row lose two, again and again, so a run keeps one blank
// or two; a blank in the first position stays.
void shortenBlankRuns(std::string& text) {
    std::size_t p = 0;
    while (text.size() > 3 && p < text.size() - 3) {
        ++p;
        if (text[p] == ' ' && text[p + 1] == ' ' && text[p + 2] == ' ') {
            text.erase(p, 2);
            if (text.size() < 3 || p >= text.size() - 3) {
                break;
            }
            --p;
        }
    }
}

bool hasText(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return !filelist::isBlank(c); });
}

// The text up to the line end of its last line with text: empty lines (and
// lines of blanks) at the end of the file are no part of the description.
void dropTrailingEmptyLines(std::string& text) {
    const std::size_t lastText =
        std::find_if(text.rbegin(), text.rend(), [](char c) { return !filelist::isBlank(c); })
            .base() -
        text.begin();
    const std::size_t lineEnd = text.find('\n', lastText);
    if (lineEnd != std::string::npos) {
        text.resize(lineEnd + 1);
    }
}

}  // namespace

std::optional<std::string> descriptionFromFileId(std::string_view bytes, const AppConfig& config) {
    std::string text = textForList(dosText(bytes), config);
    if (!hasText(text)) {
        return std::nullopt;
    }
    dropTrailingEmptyLines(text);
    const char marker = config.ExtendedDesc;
    if (marker != 0 && text.back() == '\n') {
        // The last line's end begins no further extended line.
        text.pop_back();
    }
    std::string description;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        std::size_t length = lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1;
        length = pieceLength(rest, std::min(length, kPieceLength));
        std::string piece(rest.substr(0, length));
        rest.remove_prefix(length);
        if (marker == 0) {
            if (piece.back() == '\n') {
                piece.back() = ' ';
            }
        } else if (!rest.empty()) {
            // What follows is introduced by the marker, as an extended line.
            piece += ' ';
            piece += marker;
            piece += ' ';
        }
        description += piece;
    }
    if (marker != 0) {
        shortenBlankRuns(description);
    }
    if (config.descriptions256 && description.size() > kLongDescription) {
        description.resize(pieceLength(description, kLongDescription));
    }
    return description;
}

}  // namespace quorbel::ops
