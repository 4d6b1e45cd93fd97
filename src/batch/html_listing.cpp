/*
 * Writes the all files web page of a batch run. writeHtmlListing gathers the page name, the
 * checked style, the exclusions, the header and the footer; needsAreaPages then picks either one
 * page or writeAreaPages' page per area. For the single page, ListedAreas runs the composing
 * lambda on the areas it reads. writeOnePage takes the results in area order, adds them into
 * PageParts, and writes the head, the index and the sections only after every area is in.
 */
#include "batch/html_listing.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "batch/html_area_pages.hpp"
#include "batch/html_page_assets.hpp"
#include "batch/html_page_parts.hpp"
#include "batch/html_text.hpp"
#include "batch/listed_areas.hpp"
#include "batch/optional_files.hpp"
#include "core/link_template.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/output_file.hpp"
#include "platform/terminal/cp437.hpp"
#include "search/exclusion_list.hpp"

namespace quorbel::batch {

namespace {

constexpr std::string_view kDefaultPageName = "quorbel.html";

// One area's share of the single page, built while the areas are read and used only after all of
// them are in.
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
    // An empty HtmlLink leaves linkTemplate at its default and raises no message.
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

// Whether the listed areas' lists together pass HtmlPageLimit: a page
// that size is more than a phone opens in good time.
bool needsAreaPages(const BatchContext& context, const search::ExclusionList& exclusions) {
    // HtmlPageLimit is in kilobytes, and widening before the multiply keeps a large setting from
    // overflowing int. With 512, the limit is 524288 bytes, so lists of 300000 and 250000 bytes
    // pass it at the second area.
    const std::uint64_t limit = static_cast<std::uint64_t>(context.config.HtmlPageLimit) * 1024;
    std::uint64_t listed = 0;
    for (std::size_t index = 0; index < context.areas.size(); ++index) {
        const AreaRecord& area = context.areas[index];
        if (search::isExcluded(exclusions, index, area)) {
            continue;
        }
        // An area whose list is not found adds nothing to the sum.
        if (const auto list = platform::findFile(filelist::listHostPath(area, context.config))) {
            listed += list->size;
        }
        // Stops at the first area that takes the sum over the limit, without looking at the rest.
        if (listed > limit) {
            return true;
        }
    }
    // Reached only when the sum never passed the limit; a limit of 0 still asks for area pages,
    // even when there are no lists.
    return limit == 0;
}

void writeOnePage(BatchContext& context, const WebPage& web, PageParts& parts) {
    platform::OutputFile output;
    // Nothing is read when the page cannot be opened.
    if (const int error = output.open(web.path); error != 0) {
        context.messages.messageBox2(web.shownName + " could not be created",
                                     platform::errorText(error));
        return;
    }
    // The index stands before the sections but needs their counts: the
    // sections wait until every area was read.
    std::vector<std::string> sections;
    {
        ListedAreas<ComposedSection> areas(
            context, web.exclusions, [&](std::size_t index, const filelist::ListedArea& listed) {
                ComposedSection composed;
                composed.counts = countArea(listed);
                const AreaRecord& area = context.areas[index];
                composed.section = htmlAreaSection(index, area, listed, composed.counts, web.style);
                // Links to "#a" plus the area's index, such as "#a3" for area 3.
                composed.indexRow =
                    htmlIndexRow("#a" + std::to_string(index), area, composed.counts);
                return composed;
            });
        for (std::size_t index = 0; index < context.areas.size(); ++index) {
            // One dot per area, whether or not take gives a section.
            context.out << '.';
            context.out.flush();
            // An empty result adds nothing to the totals, the rows or the sections.
            if (std::optional<ComposedSection> area = areas.take(index)) {
                parts.totals.files += area->counts.files;
                parts.totals.kbytes += area->counts.kbytes;
                parts.indexRows += area->indexRow;
                sections.push_back(std::move(area->section));
            }
        }
    }
    output.write(htmlPageHead(kPageTitle, kPageSecurityPolicy));
    output.write(htmlSearchHeader(kPageHeading));
    output.write(htmlBoardStart(parts));
    output.write("<main>\n");
    for (const std::string& section : sections) {
        output.write(section);
    }
    output.write("</main>\n");
    output.write(htmlBoardEnd(parts, kPageScript));
    if (const int error = output.commit(); error != 0) {
        context.messages.messageBox2(web.shownName + " could not be written",
                                     platform::errorText(error));
    }
}

}  // namespace

void writeHtmlListing(BatchContext& context) {
    const std::string pageName =
        context.config.HtmlFile.empty() ? std::string(kDefaultPageName) : context.config.HtmlFile;
    // Puts each fixed name through DriveMap to a host path.
    const auto here = [&](std::string_view name) {
        return platform::hostPath(std::string(name), context.config.DriveMap);
    };
    WebPage web{here(pageName), platform::visibleText(pageName),
                pageStyle(context.config, context.messages),
                search::parseExclusions(optionalFile(here("quorbel.exc"), context.messages))};
    PageParts parts;
    // The header and footer frame the board in either page form.
    parts.header = textFileContents(here("AllFiles.Hdr"), context.messages);
    parts.footer = textFileContents(here("AllFiles.Ftr"), context.messages);
    // The areas' list sizes decide the form before any area is read for the page.
    if (needsAreaPages(context, web.exclusions)) {
        context.out << "Creating " << web.shownName << " (all files web page, a page per area)\n";
        context.out.flush();
        writeAreaPages(context, web, parts);
    } else {
        context.out << "Creating " << web.shownName << " (all files web page)\n";
        context.out.flush();
        writeOnePage(context, web, parts);
    }
}

}  // namespace quorbel::batch
