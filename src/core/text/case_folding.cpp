/*
 * Folds text so it can be compared without regard to case. Text with no byte above 127 goes
 * through the platform's ASCII folding. Any other text is split at line feeds, and each line is
 * decoded by itself as UTF-8 or converted from code page 437, then composed and case-folded by
 * utf8proc. compareFolded and holdsFolded stay on the ASCII path when they can, and otherwise work
 * on the folded UTF-8 bytes.
 */
#include "core/text/case_folding.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

#include "core/text/charset_text.hpp"
#include "core/text/line_encoding.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::text {

namespace {

std::string foldedLine(std::string_view line) {
    if (!hasHighBytes(line)) {
        return platform::foldedText(line);
    }
    const std::string utf8 =
        lineEncoding(line) == Encoding::kUtf8 ? std::string(line) : cp437ToUtf8(line);
    utf8proc_uint8_t* result = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
        static_cast<utf8proc_ssize_t>(utf8.size()), &result,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    // A negative length from utf8proc_map means the map failed; the line then falls back to the
    // platform folding of its original bytes.
    std::string folded =
        length >= 0 && result != nullptr
            ? std::string(reinterpret_cast<const char*>(result), static_cast<std::size_t>(length))
            : platform::foldedText(line);
    // utf8proc_map allocates the result with malloc, so it is released with free; free on a null
    // pointer does nothing.
    std::free(result);
    return folded;
}

}  // namespace

std::string foldedForSearch(std::string_view text) {
    if (!hasHighBytes(text)) {
        return platform::foldedText(text);
    }
    std::string folded;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        // Each line is folded by itself because each line's encoding is decided by itself: a
        // code-page-437 line next to a UTF-8 one is converted, and the UTF-8 line is not.
        folded += foldedLine(
            text.substr(from, end == std::string_view::npos ? text.size() - from : end - from));
        if (end == std::string_view::npos) {
            return folded;
        }
        folded += '\n';
        from = end + 1;
    }
}

int compareFolded(std::string_view a, std::string_view b) {
    if (!hasHighBytes(a) && !hasHighBytes(b)) {
        return platform::compareIgnoringCase(a, b);
    }
    const std::string x = foldedForSearch(a);
    const std::string y = foldedForSearch(b);
    // string_view compares through char_traits<char>, which orders bytes as unsigned char, so
    // bytes above 127 sort after ASCII.
    return x == y ? 0 : (std::string_view(x) < std::string_view(y) ? -1 : 1);
}

bool holdsFolded(std::string_view text, std::string_view folded) {
    if (!hasHighBytes(text)) {
        if (hasHighBytes(folded)) {
            return false;  // a character above 127 an ASCII text cannot hold
        }
        // The needle is already folded, so only the text byte is folded in the predicate and no
        // folded copy of the text is built.
        return std::search(text.begin(), text.end(), folded.begin(), folded.end(),
                           [](char a, char b) { return platform::foldCase(a) == b; }) != text.end();
    }
    return foldedForSearch(text).find(folded) != std::string::npos;
}

}  // namespace quorbel::text
