// Code page 437 as the terminal shows it: one UTF-8 glyph for every byte a
// cell can hold, control bytes included, so that no byte of a file name or a
// description ever reaches the terminal as a control character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel::platform {

// The UTF-8 glyph of a code-page-437 byte.
std::string_view cp437Glyph(std::uint8_t byte);

// The printable code-page-437 byte (32-126, 128-255) whose glyph is the
// Unicode code point, or -1. The pictures of the control bytes are never
// given back, so typed text cannot turn into a control code this way.
int cp437FromCodePoint(char32_t codePoint);

// The Unicode code point of a code-page-437 byte's glyph (the pictures of
// the control bytes included).
char32_t cp437CodePoint(std::uint8_t byte);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// The text as the screen shows it, for printing to a stream a terminal may
// show (the batch modes' output, start-up messages): printable ASCII as it
// is, every other byte (control bytes, DEL, C1 and the bytes above 127) as
// its code-page-437 glyph, so that no escape sequence in a file name, a
// list or an archive reaches the sysop's terminal or mail. With
// `keepLineBreaks` a line feed stays a line break (for a description's own
// extended lines); otherwise it shows as its picture too.
std::string visibleText(std::string_view text, bool keepLineBreaks = false);

}  // namespace quorbel::platform
