// Converting text between code page 437 and UTF-8, line by line, for the
// text the program itself writes into a list (the Charset setting) and for
// the listings, which hold one encoding throughout. Lines already in a list
// are never converted by these functions' callers unless the sysop asked for
// it (edited the line, or wrote a listing).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/line_encoding.hpp"

namespace quorbel::text {

// The line's characters in UTF-8 (a code-page-437 byte above 127 becomes
// the character it shows; bytes below 128 stay as they are).
std::string cp437ToUtf8(std::string_view line);

// The UTF-8 line's characters in code page 437 (composed first, so "e" and
// a combining acute become one "é"), or nothing when the code page lacks
// one of them.
std::optional<std::string> utf8ToCp437(std::string_view line);

// The same, with `?` for each character the code page lacks.
std::string utf8ToCp437Lossy(std::string_view line);

// A text, each of its lines (split at line feeds) in `encoding`: code page
// 437 lines become UTF-8 under kUtf8; UTF-8 lines become code page 437
// under kCp437 where the code page holds them, else stay UTF-8 (with `?`
// for what it lacks when `lossy`).
std::string inEncoding(std::string_view text, Encoding encoding, bool lossy);

// New text for a list under the Charset setting. Under UTF-8 every line is
// UTF-8. Under CP437 every line becomes code page 437 where the code page
// holds all of the text's characters; otherwise every line becomes UTF-8,
// so that a text joined into one line never mixes the two.
std::string textForCharset(std::string_view text, Encoding charset);

// Every character above 127 of each line (a code-page-437 byte, a UTF-8
// character) becomes one blank.
std::string blankHighCharacters(std::string_view text);

// The longest start of the text of at most `bytes` bytes that ends between
// characters of its line's encoding (a UTF-8 character, with its combining
// marks, is never cut in half).
std::size_t characterBoundary(std::string_view text, std::size_t bytes);

}  // namespace quorbel::text
