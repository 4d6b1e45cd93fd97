/*
 * Builds the HTML listing as strings: the head with its security policy and style, the search
 * header, the board text and area index, one section per area, and the footer with totals and
 * script. htmlPageHead opens the body and htmlBoardEnd closes it and the document, so those two
 * come first and last. The page script reads each section.area's .k tables, takes rows of class c
 * as comments and searches cells 0 and 3, so the row layout here and that script must change
 * together.
 */
#include "batch/html_page_parts.hpp"

#include <algorithm>

#include "batch/html_page_assets.hpp"
#include "batch/html_text.hpp"
#include "batch/listing_text.hpp"
#include "filelist/entry_texts.hpp"

namespace quorbel::batch {

namespace {

constexpr std::size_t kRowEstimate = 112;

// An area's rows go in tables of this many: each is laid out only near the
// screen, and a search changes the layout of only those it touches.
constexpr std::size_t kRowsPerTable = 100;

// The div of class k is the block the style draws only near the screen and the script hides when a
// search leaves it no file; every table shares the four fixed col widths.
constexpr std::string_view kChunkStart =
    "<div class=\"k\"><table class=\"l\"><colgroup><col><col><col><col></colgroup><tbody>\n";
constexpr std::string_view kChunkEnd = "</tbody></table></div>\n";

void appendCountsText(std::string& out, const AreaCounts& counts) {
    out += std::to_string(counts.files);
    out += counts.files == 1 ? " file, " : " files, ";
    out += std::to_string(counts.kbytes);
    out += " kbytes";
}

// Cells are left unclosed, which HTML allows. A comment spans all four columns. A file whose found
// is null gets class o, coloured as offline, and no link, since entryLink returns none for it.
void appendEntryRow(std::string& out, const AreaRecord& area, const filelist::ListedEntry& entry,
                    const PageStyle& style) {
    if (entry.comment) {
        out += "<tr class=c><td colspan=4>";
        appendPageText(out, entry.description);
        out += "</tr>\n";
        return;
    }
    const std::string_view name = filelist::baseName(entry.name);
    out += entry.found == nullptr ? "<tr class=o><td>" : "<tr><td>";
    if (const std::string link = entryLink(area, entry, style); !link.empty()) {
        out += "<a href=\"";
        appendPageText(out, link);
        out += "\">";
        appendPageText(out, name);
        out += "</a>";
    } else {
        appendPageText(out, name);
    }
    out += "<td>";
    // Trimmed of surrounding spaces so that the narrow fixed columns hold only the value.
    out += trimmedColumn(filelist::listedDateText(entry, style.americanDate));
    out += "<td>";
    out += trimmedColumn(filelist::listedSizeText(entry));
    out += "<td>";
    appendPageText(out, withoutListingFlags(entry.description), true);
    // The line end after the row, not in its last cell's text.
    out += "</tr>\n";
}

}  // namespace

// E.g. "  1234 " gives "1234"; empty or all spaces gives an empty view. The result points into
// `text`, so it must not outlive it.
std::string_view trimmedColumn(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Empty for a comment, an offline file or no template. The link is not yet escaped; appendEntryRow
// escapes it for the href.
std::string entryLink(const AreaRecord& area, const filelist::ListedEntry& entry,
                      const PageStyle& style) {
    if (entry.comment || entry.found == nullptr || style.linkTemplate.empty()) {
        return {};
    }
    return fileLink(style.linkTemplate, area.areaName, filelist::baseName(entry.name));
}

// The policy goes into its attribute unescaped, so it must hold no double quote. The style must be
// exactly the text whose hash the policies name.
std::string htmlPageHead(std::string_view title, std::string_view securityPolicy) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    page += securityPolicy;
    page +=
        "\">\n<meta name=\"referrer\" content=\"no-referrer\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    appendPageText(page, title);
    page += "</title>\n<style>";
    page += kPageStyle;
    page += "</style>\n</head>\n<body>\n";
    return page;
}

// The heading is written as markup, unescaped, so a caller escapes any board text in it. Both
// scripts look up the input q and the status paragraph by id.
std::string htmlSearchHeader(std::string_view heading) {
    std::string page = "<header>\n<h1>";
    page += heading;
    page +=
        "</h1>\n"
        "<input type=\"search\" id=\"q\" placeholder=\"Search names and descriptions (press /)\""
        " aria-label=\"Search names and descriptions\" autocomplete=\"off\" spellcheck=\"false\">\n"
        "<p id=\"status\" aria-live=\"polite\"></p>\n</header>\n";
    return page;
}

std::string htmlBoardStart(const PageParts& parts) {
    std::string page;
    if (!parts.header.empty()) {
        page += "<pre class=\"board\">";
        appendPageText(page, parts.header, true);
        page += "</pre>\n";
    }
    page +=
        "<nav>\n<h2>Areas</h2>\n<table id=\"index\"><thead><tr><th>Area<th>Title"
        "<th class=\"n\">Files<th class=\"n\">Size</thead>\n<tbody>\n";
    page += parts.indexRows;
    page += "</tbody></table>\n</nav>\n";
    return page;
}

std::string htmlBoardEnd(const PageParts& parts, std::string_view script) {
    std::string page = "<footer>\n<p id=\"total\">Total: ";
    page += std::to_string(parts.totals.files) + " files available with " +
            std::to_string(parts.totals.kbytes) + " kbytes</p>\n";
    if (!parts.footer.empty()) {
        page += "<pre>";
        appendPageText(page, parts.footer, true);
        page += "</pre>\n";
    }
    page += "</footer>\n<script>";
    page += script;
    page += "</script>\n</body>\n</html>\n";
    return page;
}

// The section id is "a" and `id`, e.g. a7. After a header table, 250 entries give tables of 100,
// 100 and 50; an area with none gets only the header table.
std::string htmlAreaSection(std::size_t id, const AreaRecord& area,
                            const filelist::ListedArea& listed, const AreaCounts& counts,
                            const PageStyle& style) {
    std::string out;
    // About what a row takes, so that the section is not copied as it grows.
    out.reserve(listed.entries.size() * kRowEstimate);
    out += "<section class=\"area\" id=\"a" + std::to_string(id) + "\">\n<h2><span class=\"a\">";
    appendPageText(out, area.areaName);
    out += "</span>";
    appendPageText(out, area.areaTitle);
    out += "</h2>\n<p class=\"count\"><span class=\"m\"></span>";
    appendCountsText(out, counts);
    out += "</p>\n<table class=\"l\">";
    out += kFileColumns;
    out += "</table>\n";
    for (std::size_t first = 0; first < listed.entries.size(); first += kRowsPerTable) {
        out += kChunkStart;
        const std::size_t end = std::min(listed.entries.size(), first + kRowsPerTable);
        for (std::size_t i = first; i < end; ++i) {
            appendEntryRow(out, area, listed.entries[i], style);
        }
        out += kChunkEnd;
    }
    out += "</section>\n";
    return out;
}

// target goes into the href unescaped, so it must already suit an attribute. The index script
// reads this href and swaps its .html ending for .js to find the area's data file, and puts "N of
// " into the .m span.
std::string htmlIndexRow(std::string_view target, const AreaRecord& area,
                         const AreaCounts& counts) {
    std::string out = "<tr><td><a href=\"";
    out += target;
    out += "\">";
    appendPageText(out, area.areaName);
    out += "</a><td>";
    appendPageText(out, area.areaTitle);
    out += "<td class=\"n\"><span class=\"m\"></span>" + std::to_string(counts.files) +
           "<td class=\"n\">" + std::to_string(counts.kbytes) + " kbytes</tr>\n";
    return out;
}

}  // namespace quorbel::batch
