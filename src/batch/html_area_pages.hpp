// The web page of a board too large for one page: each area's own page
// (its table and a search of it) and its search data, a script file of its
// entries, beside an index page whose search reads the areas' data as the
// caller searches and lists what matches in every area. The area's files
// are named after the index page and the area: quorbel.html gives
// quorbel-UTILS.html and quorbel-UTILS.js.
#pragma once

#include <string>
#include <string_view>

#include "batch/batch_context.hpp"
#include "batch/html_page_parts.hpp"

namespace quorbel::batch {

// The name an area's page and data file share, without their extension:
// the index page's name without .html or .htm, a hyphen and the area's
// name, each byte but letters, digits and hyphens written as _XX.
std::string areaPageStem(std::string_view indexName, std::string_view areaName);

// The search data of an area: a script handing its file entries (name,
// date, size, description, offline, download address) to the index page.
std::string areaSearchData(const AreaRecord& area, const filelist::ListedArea& listed,
                           const PageStyle& style);

void writeAreaPages(BatchContext& context, const WebPage& web, PageParts& parts);

}  // namespace quorbel::batch
