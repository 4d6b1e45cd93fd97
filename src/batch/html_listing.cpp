#include "batch/html_listing.hpp"

#include <optional>

#include "batch/html_page_assets.hpp"
#include "batch/html_text.hpp"
#include "batch/listed_areas.hpp"
#include "batch/listing_text.hpp"
#include "batch/optional_files.hpp"
#include "core/link_template.hpp"
#include "filelist/entry_texts.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/output_file.hpp"
#include "platform/terminal/cp437.hpp"
#include "search/exclusion_list.hpp"

namespace quorbel::search {

namespace {

constexpr std::string_view kDefaultPageName = "quorbel.html";

// The date or size column as the listing shows it, without its alignment.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

void appendCountsText(std::string& out, const AreaCounts& counts) {
    out += std::to_string(counts.files);
    out += counts.files == 1 ? " file, " : " files, ";
    out += std::to_string(counts.kbytes);
    out += " kbytes";
}

void appendEntryRow(std::string& out, const AreaRecord& area, const filelist::ListedEntry& entry,
                    const PageStyle& style) {
    if (entry.comment) {
        out += "<tr class=\"c\"><td colspan=\"4\">";
        appendPageText(out, entry.description);
        out += "</tr>\n";
        return;
    }
    const bool offline = entry.found == nullptr;
    const std::string_view name = filelist::baseName(entry.name);
    out += offline ? "<tr class=\"off\"><td class=\"f\">" : "<tr><td class=\"f\">";
    if (!offline && !style.linkTemplate.empty()) {
        out += "<a href=\"";
        appendPageText(out, fileLink(style.linkTemplate, area.areaName, name));
        out += "\">";
        appendPageText(out, name);
        out += "</a>";
    } else {
        appendPageText(out, name);
    }
    out += "<td class=\"t\">";
    out += trimmed(filelist::listedDateText(entry, style.americanDate));
    out += "<td class=\"n\">";
    out += trimmed(filelist::listedSizeText(entry));
    out += "<td class=\"d\">";
    appendPageText(out, withoutListingFlags(entry.description), true);
    // The line end after the row, not in its last cell's text.
    out += "</tr>\n";
}

struct ComposedSection {
    std::string section;
    std::string indexRow;
    AreaCounts counts;
};

// The settings, checked: a template that could make a link of another kind
// is refused as a whole.
PageStyle pageStyle(const AppConfig& config, MessageBoxes& messages) {
    PageStyle style;
    style.americanDate = config.American_date;
    if (!config.HtmlLink.empty()) {
        if (isUsableLinkTemplate(config.HtmlLink)) {
            style.linkTemplate = config.HtmlLink;
        } else {
            messages.messageBox2("HtmlLink " + platform::visibleText(config.HtmlLink),
                                 "is no http, https or relative address: names are not linked");
        }
    }
    return style;
}

}  // namespace

std::string htmlAreaSection(std::size_t id, const AreaRecord& area,
                            const filelist::ListedArea& listed, const AreaCounts& counts,
                            const PageStyle& style) {
    std::string out =
        "<section class=\"area\" id=\"a" + std::to_string(id) + "\">\n<h2><span class=\"a\">";
    appendPageText(out, area.areaName);
    out += "</span>";
    appendPageText(out, area.areaTitle);
    out += "</h2>\n<p class=\"count\"><span class=\"m\"></span>";
    appendCountsText(out, counts);
    out +=
        "</p>\n<table class=\"l\"><thead><tr><th>Name<th>Date<th class=\"n\">Size<th>Description"
        "</thead>\n<tbody>\n";
    for (const filelist::ListedEntry& entry : listed.entries) {
        appendEntryRow(out, area, entry, style);
    }
    out += "</tbody></table>\n</section>\n";
    return out;
}

std::string htmlIndexRow(std::size_t id, const AreaRecord& area, const AreaCounts& counts) {
    std::string out = "<tr><td><a href=\"#a" + std::to_string(id) + "\">";
    appendPageText(out, area.areaName);
    out += "</a><td>";
    appendPageText(out, area.areaTitle);
    out += "<td class=\"n\"><span class=\"m\"></span>" + std::to_string(counts.files) +
           "<td class=\"n\">" + std::to_string(counts.kbytes) + " kbytes</tr>\n";
    return out;
}

std::string htmlPage(const PageParts& parts) {
    std::string page;
    page.reserve(parts.sections.size() + parts.indexRows.size() + 16384);
    page +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    page += kPageSecurityPolicy;
    page +=
        "\">\n<meta name=\"referrer\" content=\"no-referrer\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>All Files Listing</title>\n<style>";
    page += kPageStyle;
    page +=
        "</style>\n</head>\n<body>\n<header>\n"
        "<h1>All Files Listing <small>Generated by Quorbel/2</small></h1>\n"
        "<input type=\"search\" id=\"q\" placeholder=\"Search names and descriptions (press /)\""
        " aria-label=\"Search names and descriptions\" autocomplete=\"off\" spellcheck=\"false\">\n"
        "<p id=\"status\" aria-live=\"polite\"></p>\n</header>\n";
    if (!parts.header.empty()) {
        page += "<pre class=\"board\">";
        appendPageText(page, parts.header, true);
        page += "</pre>\n";
    }
    page +=
        "<nav>\n<h2>Areas</h2>\n<table id=\"index\"><thead><tr><th>Area<th>Title"
        "<th class=\"n\">Files<th class=\"n\">Size</thead>\n<tbody>\n";
    page += parts.indexRows;
    page += "</tbody></table>\n</nav>\n<main>\n";
    page += parts.sections;
    page += "</main>\n<footer>\n<p id=\"total\">Total: ";
    page += std::to_string(parts.totals.files) + " files available with " +
            std::to_string(parts.totals.kbytes) + " kbytes</p>\n";
    if (!parts.footer.empty()) {
        page += "<pre>";
        appendPageText(page, parts.footer, true);
        page += "</pre>\n";
    }
    page += "</footer>\n<script>";
    page += kPageScript;
    page += "</script>\n</body>\n</html>\n";
    return page;
}

void writeHtmlListing(BatchContext& context) {
    const std::string pageName =
        context.config.HtmlFile.empty() ? std::string(kDefaultPageName) : context.config.HtmlFile;
    const std::string shownName = platform::visibleText(pageName);
    context.out << "Creating " << shownName << " (all files web page)\n";
    context.out.flush();
    const auto here = [&](std::string_view name) {
        return platform::hostPath(std::string(name), context.config.DriveMap);
    };
    const PageStyle style = pageStyle(context.config, context.messages);
    const ExclusionList exclusions =
        parseExclusions(optionalFile(here("quorbel.exc"), context.messages));

    platform::OutputFile output;
    if (const int error = output.open(here(pageName)); error != 0) {
        context.messages.messageBox2(shownName + " could not be created",
                                     platform::errorText(error));
        return;
    }
    PageParts parts;
    parts.header = textFileContents(here("AllFiles.Hdr"), context.messages);
    parts.footer = textFileContents(here("AllFiles.Ftr"), context.messages);
    {
        ListedAreas<ComposedSection> areas(
            context, exclusions, [&](std::size_t index, const filelist::ListedArea& listed) {
                ComposedSection composed;
                composed.counts = countArea(listed);
                const AreaRecord& area = context.areas[index];
                composed.section = htmlAreaSection(index, area, listed, composed.counts, style);
                composed.indexRow = htmlIndexRow(index, area, composed.counts);
                return composed;
            });
        for (std::size_t index = 0; index < context.areas.size(); ++index) {
            context.out << '.';
            context.out.flush();
            if (std::optional<ComposedSection> area = areas.take(index)) {
                parts.totals.files += area->counts.files;
                parts.totals.kbytes += area->counts.kbytes;
                parts.indexRows += area->indexRow;
                parts.sections += area->section;
            }
        }
    }
    output.write(htmlPage(parts));
    if (const int error = output.commit(); error != 0) {
        context.messages.messageBox2(shownName + " could not be written",
                                     platform::errorText(error));
    }
}

}  // namespace quorbel::search
