/*
 * Turns text into the four-row block letter banners of quorbel.all headings. bannerLines walks the
 * rows in order and, for each row, asks bannerGlyphRow for every character's slice. bannerGlyphRow
 * finds the character's entry in kGlyphs and turns each legend letter of that row into a cell
 * through blockByte. The glyph table is the only state, and it is read-only.
 */
#include "batch/banner_glyphs.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace quorbel::batch {

namespace {

// Each glyph row in a legend of its own: F full block, U upper half block,
// L lower half block, '.' a blank.
struct Glyph {
    // Matched against the character after it is put in capitals, so the table holds only capitals
    // and digits.
    char character;
    // Six legend letters per row, one per cell, so every known glyph row comes out kBannerWidth
    // cells wide.
    std::array<const char*, kBannerRows> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {".FUUUF", ".F..LF", ".F..FF", ".FLLFF"}},
    {'1', {"...F..", "..LF..", "..FF..", "..FF.."}},
    {'2', {".FUUUF", ".....F", ".FFUUU", ".FFLLF"}},
    {'3', {".FUUF.", "..LLFL", "....FF", ".FLLFF"}},
    {'4', {".F..F.", ".F..F.", ".FLLFL", "...FF."}},
    {'5', {".FUUUU", ".FLLLL", "....FF", ".FLLFF"}},
    {'6', {".FUUUF", ".FLLLL", ".F..FF", ".FLLFF"}},
    {'7', {".UUUUF", "....LF", "....FF", "....FF"}},
    {'8', {"..FUF.", ".LFLFL", ".F...F", ".FLLLF"}},
    {'9', {".FUUUF", ".F...F", ".UUUFF", "....FF"}},
    {'A', {"......", ".LUUUL", ".FLLLF", ".F...F"}},
    {'B', {"......", ".FUUUL", ".FUUUL", ".FLLLU"}},
    {'C', {"......", ".LUUUL", ".F....", ".ULLLU"}},
    {'D', {"......", ".FUUUL", ".F...F", ".FLLLU"}},
    {'E', {"......", ".FUUUU", ".FUU..", ".FLLLL"}},
    {'F', {"......", ".FUUUU", ".FLL..", ".F...."}},
    {'G', {"......", ".LUUUL", ".F..LL", ".ULLLU"}},
    {'H', {"......", ".F...F", ".FLLLF", ".F...F"}},
    {'I', {"......", "..UFU.", "...F..", "..LFL."}},
    {'J', {"......", "..UUUF", ".....F", ".ULLLU"}},
    {'K', {"......", ".F..LU", ".FUUL.", ".F...F"}},
    {'L', {"......", ".F....", ".F....", ".FLLLL"}},
    {'M', {"......", ".FL.LF", ".FUFUF", ".F...F"}},
    {'N', {"......", ".FL..F", ".FUFLF", ".F..UF"}},
    {'O', {"......", ".LUUUL", ".F...F", ".ULLLU"}},
    {'P', {"......", ".FUUUL", ".FLLLU", ".F...."}},
    {'Q', {"......", ".LUUUL", ".F.L.F", ".ULLUL"}},
    {'R', {"......", ".FUUUL", ".FLLLU", ".F.ULL"}},
    {'S', {"......", ".LUUUU", "..UUUL", ".LLLLU"}},
    {'T', {"......", ".UUFUU", "...F..", "...F.."}},
    {'U', {"......", ".F...F", ".F...F", ".ULLLU"}},
    {'V', {"......", ".F...F", ".FL.LF", "..UFU."}},
    {'W', {"......", ".F...F", ".F.L.F", ".UFUFU"}},
    {'X', {"......", ".UL.LU", "...F..", ".LU.UL"}},
    {'Y', {"......", ".F...F", ".UFLFU", "...F.."}},
    {'Z', {"......", ".UUUUF", "..LUU.", ".FLLLL"}},
};

// Maps a legend letter to its code page 437 cell; '.' and any other letter give a blank.
char blockByte(char legend) {
    switch (legend) {
        case 'F':
            return '\xDB';
        case 'U':
            return '\xDF';
        case 'L':
            return '\xDC';
        default:
            return ' ';
    }
}

}  // namespace

std::string bannerGlyphRow(char character, int row) {
    // The unsigned char cast keeps toupper defined for bytes above 127, and 'q' and 'Q' find the
    // same glyph.
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == wanted) {
            std::string cells;
            // row must be 0 to kBannerRows - 1, because it indexes the array without a check.
            for (const char* legend = glyph.rows[static_cast<std::size_t>(row)]; *legend != '\0';
                 ++legend) {
                cells += blockByte(*legend);
            }
            return cells;
        }
    }
    // A character with no glyph, such as '-' or a space, still takes a full-width gap, so the
    // letters after it stay aligned.
    return std::string(kBannerWidth, ' ');
}

std::string bannerLines(std::string_view text) {
    std::string lines;
    // Row by row: "AB" gives four lines of twelve cells each, the first holding row 0 of A and
    // then row 0 of B. Empty text gives four bare line ends.
    for (int row = 0; row < kBannerRows; ++row) {
        for (const char character : text) {
            lines += bannerGlyphRow(character, row);
        }
        lines += '\n';
    }
    return lines;
}

}  // namespace quorbel::batch
