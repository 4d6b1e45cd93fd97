// -html: the listing of every file of every area as one web page (HtmlFile,
// quorbel.html by default): the areas quorbel.all lists, with their entries,
// dates, sizes and offline marks, an index of the areas and a search as one
// types. One self-contained file, for any static web server or for opening
// from disk; every text of a list is escaped, and the page's security policy
// lets nothing run but its own script.
#pragma once

#include <string>
#include <string_view>

#include "batch/all_files_listing.hpp"
#include "batch/batch_context.hpp"
#include "core/area_record.hpp"
#include "filelist/listed_area.hpp"

namespace quorbel::batch {

// How the page shows entries: the date order and the HtmlLink template
// (empty: names without links).
struct PageStyle {
    bool americanDate = true;
    std::string_view linkTemplate;
};

// An area's section: its heading with its counts and the table of its
// entries. `id` is the area's anchor.
std::string htmlAreaSection(std::size_t id, const AreaRecord& area,
                            const filelist::ListedArea& listed, const AreaCounts& counts,
                            const PageStyle& style);

// The page around its sections: everything before them (with the index of
// areas) and everything after them (the total and the footer).
struct PageParts {
    std::string header;  // AllFiles.Hdr, empty when there is none
    std::string footer;  // AllFiles.Ftr
    std::string indexRows;
    AreaCounts totals;
};
std::string htmlPageStart(const PageParts& parts);
std::string htmlPageEnd(const PageParts& parts);

// One row of the index of areas, linking to section `id`.
std::string htmlIndexRow(std::size_t id, const AreaRecord& area, const AreaCounts& counts);

void writeHtmlListing(BatchContext& context);  // -html

}  // namespace quorbel::batch
