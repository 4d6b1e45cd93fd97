// Comparing text without regard to case in both encodings, for Locate and
// the duplicate search: ASCII letters fold as they always did; a line with
// other characters folds by Unicode case folding (composed first), a
// code-page-437 line's letters above 127 as the Unicode letters they show.
#pragma once

#include <string>
#include <string_view>

namespace quorbel::text {

// The text folded for comparing: plain ASCII with A-Z as a-z; any other
// line as its case-folded, composed UTF-8. Line feeds stay.
std::string foldedForSearch(std::string_view text);

// <0, 0 or >0 as the folded texts compare, byte by byte as unsigned.
int compareFolded(std::string_view a, std::string_view b);

// True when `text` holds `folded` (a text already folded) without regard
// to case.
bool holdsFolded(std::string_view text, std::string_view folded);

}  // namespace quorbel::text
