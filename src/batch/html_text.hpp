// The texts of the web page of all files: bytes of a files.bbs shown as
// their characters and escaped for HTML, and the download links made from
// the HtmlLink template. Names and descriptions come from uploads: nothing
// of them may become markup, a script or a link of another kind.
#pragma once

#include <string>
#include <string_view>

namespace quorbel::batch {

// True for text that is well-formed UTF-8 without C1 control characters:
// such a line is shown as it is; any other is taken as code page 437.
bool isUtf8Text(std::string_view bytes);

// The bytes as their characters (UTF-8 text as it is, else each byte's
// code-page-437 character, control bytes as their pictures), with & < > "
// and ' written as character references, so that the result is safe as
// element text and inside a quoted attribute. With `keepLineBreaks` a line
// feed stays a line break.
void appendPageText(std::string& out, std::string_view bytes, bool keepLineBreaks = false);
std::string pageText(std::string_view bytes, bool keepLineBreaks = false);

// The bytes as their characters (as appendPageText, line feeds kept) in a
// double-quoted script string: quotes, backslashes and line feeds escaped,
// and < written as \u003c so that no text can close a script element.
void appendScriptString(std::string& out, std::string_view bytes);

// Every byte but the unreserved ones (letters, digits, - . _ ~) as %XX.
std::string percentEncoded(std::string_view bytes);

// The template with %a replaced by the area name and %f by the file name,
// each percent-encoded; any other % stays as it is. Not yet escaped for an
// attribute.
std::string fileLink(std::string_view linkTemplate, std::string_view areaName,
                     std::string_view fileName);

}  // namespace quorbel::batch
